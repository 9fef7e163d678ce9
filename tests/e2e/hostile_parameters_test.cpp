/*
 * Feeds extreme settings through the settings file and checks that each sweep is either refused
 * with one information message naming the cause or runs to its end applying a given vertex. In
 * both cases the period label shows no inf or nan and every stored potential and current is
 * finite.
 */
#include "app/app_fixture.h"
#include "app/ui/MainCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>

#include <cmath>

using namespace redox;
using namespace redox::test;

namespace
{

using HostileParameters = AppFixture;

// Checks indices 0 through PointCount inclusive, bounded by the vector's size, and stops at the
// first non-finite potential or current.
bool Finite(const DataSet &data)
{
    for (int i = 0; i <= data.PointCount && i < static_cast<int>(data.Points.size()); ++i)
        if (!std::isfinite(data.Points[static_cast<size_t>(i)].Potential) ||
            !std::isfinite(data.Points[static_cast<size_t>(i)].Current))
            return false;
    return true;
}

} // namespace

TEST_F(HostileParameters, SettingsThatCannotMakeASweepAreRefusedAndOthersRunToTheirEnd)
{
    struct Case {
        const char *name;
        const char *setup;   // keys of the settings file's "Setup" section
        const char *refusal; // part of the message; nullptr: the run goes to its end
        // Compared exactly in volts after dividing by 1000, so 1000 means exactly 1.0 V.
        double reaches;      // mV a running sweep must apply exactly
    };
    const std::vector<Case> cases = {
        {"half a point", "P min=0\r\nP max=1\r\nPotential step=6\r\n", "potential step", 0},
        {"half a point in two cycles", "P min=0\r\nP max=1\r\nPotential step=10\r\nCycles=2\r\n",
         "potential step", 0},
        {"half a million cycles", "Cycles=500000\r\n", "points (18.7 GB", 0},
        {"a step of 0.00001 mV", "Potential step=0.00001\r\n", "points (", 0},
        {"subnormal speed", "Sweep speed=1e-320\r\n", "too long", 0},
        {"finite texts, infinite period", "Sweep speed=1e-9\r\nPotential step=1e300\r\n",
         "too long", 0},
        {"equal limits", "P min=500\r\nP max=500\r\n", "Min and Max", 0},
        {"speed 1e400", "Sweep speed=1e400\r\n", "shorter", 0},
        {"step 1e400", "Potential step=1e400\r\n", "potential step", 0},
        {"start on the lower vertex", "P start=-100\r\nSweep speed=1000\r\nPotential step=5\r\n",
         nullptr, 1000},
        {"start on the upper vertex toward Min",
         "P start=1000\r\nP end=1000\r\nSweep speed=1000\r\nPotential step=7\r\n", nullptr, -100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own Setup section before a fresh start, and its messages are
        // cleared so that only this case's messages are counted.
        WriteIni(QByteArray("[Setup]\r\n") + c.setup);
        prompter.messages.clear();
        TSDIAppForm &form = Start();
        for (QLabel *shown : {FormChild<QLabel>(form, "Label3")})
            EXPECT_FALSE(shown->text().contains("inf") || shown->text().contains("nan"))
                << shown->text().toStdString();
        form.BitBtnRun->click();
        // A refused run stays idle, shows exactly one information message containing the expected
        // text, and leaves Run enabled.
        if (c.refusal) {
            EXPECT_EQ(form.Document().Data().RunState, rsIdle);
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Information);
            EXPECT_TRUE(prompter.messages[0].text.contains(QLatin1String(c.refusal)))
                << prompter.messages[0].text.toStdString();
            EXPECT_TRUE(form.BitBtnRun->isEnabled());
        } else {
            // Up to 1000 ticks for a run to finish. Each accepted case must end idle.
            for (int i = 0; i < 1000 && form.Document().Data().RunState != rsIdle; ++i)
                windows->Station->run().Tick();
            EXPECT_EQ(form.Document().Data().RunState, rsIdle);
            const auto first = form.Document().Data().Points.begin();
            EXPECT_NE(
                std::find_if(first, first + form.Document().Data().PointCount,
                             [&](const DataPoint &p) { return p.Potential == c.reaches / 1000; }),
                first + form.Document().Data().PointCount)
                << c.reaches << " mV never applied";
        }
        EXPECT_TRUE(Finite(form.Document().Data()));
        // Destroys the program so that the next case starts from its own settings.
        windows.reset();
    }
}

TEST_F(HostileParameters, SpeedOf1e400IsTakenAndShowsAPeriodOfZero)
{
    TSDIAppForm &form = Start();
    // 1e400 overflows a double to infinity, and the period shows 0.0 ms. The typed text is kept as
    // entered.
    form.SweepEdit->setText("1e400");
    EXPECT_EQ(FormChild<QLabel>(form, "Label3")->text(), "Measurement period: 0.0 ms");
    EXPECT_EQ(form.SweepEdit->text(), "1e400");
    // 1e-320 is subnormal, so the period is too long to show a value.
    form.SweepEdit->setText("1e-320");
    EXPECT_EQ(FormChild<QLabel>(form, "Label3")->text(), "Measurement period: too long");
}

TEST_F(HostileParameters, RunStartTextNamesNoTimeZone)
{
    TSDIAppForm &form = Start();
    form.BitBtnRun->click();
    ASSERT_NE(form.Document().Data().RunState, rsIdle);
    const QString started = form.Document().Data().RunStartText;
    EXPECT_EQ(form.Label10->text(), "Run time: " + started);
    // The local zone's abbreviation must not appear in the start text, and neither may "UTC".
    const QString zone = QDateTime::currentDateTime().timeZoneAbbreviation();
    ASSERT_FALSE(zone.isEmpty());
    EXPECT_FALSE(started.contains(zone)) << started.toStdString();
    EXPECT_FALSE(started.contains("UTC")) << started.toStdString();
    // Stops the run started by this test.
    FormChild<QPushButton>(form, "BitBtnStop")->click();
}
