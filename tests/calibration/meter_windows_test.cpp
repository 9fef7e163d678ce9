/*
 * Drives the meter calibration dialog TPotCal and the open-circuit potential window Tshowsem
 * against a SimulatedBench that models the instrument, its boards and a clock. Tests choose
 * ranges, type into edits, click buttons and call the timer slots directly instead of waiting on
 * real timers. They then check the simulated potentiostat mode, the converter range, the
 * calibration entries and the shown texts. Zero setting is checked on boards with a zero error,
 * then again through SaveCalibration and a second Instrument built on the same directory.
 */
#include "calibration/ui/TPotCal.h"
#include "calibration/ui/Tshowsem.h"

#include "calibration/ReadingAverage.h"
#include "common/NumberText.h"
#include "electrochem/Cell.h"
#include "measurement/SweepLimits.h"

#include "SimulatedBench.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{

using test::RestingElectrode;
using test::SimulatedBench;
using PotentiostatMode = sim::PotentiostatBoard::Mode;

bool matches(const QString &text, const char *pattern)
{
    // The search looks anywhere in the text, but the patterns used here are anchored with ^ and $,
    // so the whole text must fit.
    return QRegularExpression(QLatin1String(pattern)).match(text).hasMatch();
}

TEST(PotentialMeterCalibration, EveryModelListsTheFourMeterRanges)
{
    for (int model = 0; model < 4; ++model) {
        SimulatedBench bench(model);
        TPotCal dialog(bench.instrument, bench.clock, bench.prompter);
        QStringList items;
        for (int i = 0; i < dialog.PotRangeBox->count(); ++i)
            items << dialog.PotRangeBox->itemText(i);
        EXPECT_EQ(items, QStringList({"5 V", "2 V", "500 mV", "200 mV"})) << model;
        EXPECT_EQ(dialog.PotRangeBox->currentIndex(), 0);
    }
}

TEST(PotentialMeterCalibration, ChosenRangeSwitchesTheMeterAndItsDisplayUnit)
{
    struct Case {
        int index;
        const char *pattern;
    };
    // Volt ranges show four decimals and millivolt ranges two, the same format MeterReadingText
    // produces.
    const std::vector<Case> cases = {{0, "^-?\\d+\\.\\d{4} V$"},
                                     {1, "^-?\\d+\\.\\d{4} V$"},
                                     {2, "^-?\\d+\\.\\d{2} mV$"},
                                     {3, "^-?\\d+\\.\\d{2} mV$"}};
    SimulatedBench bench(1);
    TPotCal dialog(bench.instrument, bench.clock, bench.prompter);
    EXPECT_EQ(dialog.Panel1->text(), QStringLiteral("0.0 mV"));
    EXPECT_EQ(dialog.Timer1->interval(), 200);
    dialog.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // Choosing a range by itself switches the instrument's meter range, the converter's ADC
        // range and the potentiostat's meter mode; no tick is needed.
        dialog.PotRangeBox->setCurrentIndex(c.index);
        EXPECT_EQ(bench.instrument.meterRange(), c.index);
        EXPECT_EQ(bench.system.converter().adcRange(), c.index);
        EXPECT_EQ(bench.system.potentiostat().mode(), PotentiostatMode::Meter);
        dialog.Timer1Timer();
        EXPECT_TRUE(matches(dialog.Panel1->text(), c.pattern))
            << dialog.Panel1->text().toStdString();
    }
    // Button3 closes the dialog: it is accepted, its timer stops and the potentiostat is off.
    dialog.Button3->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Timer1->isActive());
    EXPECT_EQ(bench.system.potentiostat().mode(), PotentiostatMode::Off);
}

TEST(PotentialMeterCalibration, EditsAreStoredAsTypedAndReadAsFarAsTheyAreNumbers)
{
    struct Case {
        const char *text;
        double value;
    };
    SimulatedBench bench;
    TPotCal dialog(bench.instrument, bench.clock, bench.prompter);
    dialog.PotRangeBox->setCurrentIndex(2);
    // Both edits get the same text, so zero and factor both equal the number read from it. "-", ""
    // and "7e" count only as far as they are numbers, giving 0, 0 and 7.
    for (const Case &c :
         std::vector<Case>{{"-", 0}, {"", 0}, {"-12.5", -12.5}, {"7e", 7}, {"1.02", 1.02}}) {
        SCOPED_TRACE(c.text);
        dialog.ZeroEdit->setText(QLatin1String(c.text));
        dialog.FactorEdit->setText(QLatin1String(c.text));
        const CalibrationEntry &e =
            bench.instrument.calibration().entry(CalibrationGroup::Meter, 2);
        EXPECT_EQ(e.zeroText, QLatin1String(c.text));
        EXPECT_EQ(e.factorText, QLatin1String(c.text));
        // The offset is 2048 minus the zero, and the scale is range 2's 0.000244 times the factor,
        // so "-" leaves a scale of zero.
        EXPECT_DOUBLE_EQ(bench.instrument.meterCountOffset(), 2048 - c.value);
        EXPECT_DOUBLE_EQ(bench.instrument.meterScale(), 0.000244 * c.value);
    }
}

// On a meter range whose board has a zero error, an open cell reads off
// until "Set zero", then within a converter count, also after a restart.
TEST(PotentialMeterCalibration, SetZeroCorrectsTheBoardsZeroAndSurvivesARestart)
{
    for (int model : {0, 3}) {
        SCOPED_TRACE(model);
        SimulatedBench bench(model);
        const sim::BoardErrors &errors = bench.system.boardErrors();
        int range = 0;
        // Picks the first meter range whose simulated zero error is at least 1.5 counts, so the
        // correction stands clear of the one-count tolerance used below.
        while (range < 4 && std::fabs(errors.meter[range].zero) < 1.5)
            ++range;
        ASSERT_LT(range, 4);
        // Averages calibrated readings over the reading window and divides by the scale to get
        // counts; an open cell should read near zero once zeroed.
        const auto meanCounts = [&](Instrument &instrument) {
            return AverageReadings(bench.clock, kReadingWindowMs,
                                   [&] { return instrument.PotentiometerGetPotential(); }) /
                   instrument.meterScale();
        };

        TPotCal dialog(bench.instrument, bench.clock, bench.prompter);
        dialog.show();
        dialog.PotRangeBox->setCurrentIndex(range);
        EXPECT_GT(std::fabs(meanCounts(bench.instrument)), 1.0);
        // Twenty ticks let the dialog's smoothed reading settle before Button4 takes it as the new
        // zero.
        for (int tick = 0; tick < 20; ++tick)
            dialog.Timer1Timer();
        dialog.Button4->click();
        const CalibrationEntry &entry =
            bench.instrument.calibration().entry(CalibrationGroup::Meter, range);
        EXPECT_EQ(entry.zeroText, dialog.ZeroEdit->text());
        // The stored zero cancels the board's error to within a tenth of a count.
        EXPECT_NEAR(StrToFloat(entry.zeroText), -errors.meter[range].zero, 0.1);
        EXPECT_LE(std::fabs(meanCounts(bench.instrument)), 1.0);
        dialog.hide();

        ASSERT_TRUE(bench.instrument.SaveCalibration());
        // A second Instrument on the same system and directory, given the same data address and
        // model as the first, must report the saved zero and read within a count on that range.
        Instrument restarted(bench.system, bench.dir.path());
        restarted.setDataAddress(bench.system.dataAddress());
        restarted.SelDeviceChange(model);
        EXPECT_EQ(restarted.calibration().entry(CalibrationGroup::Meter, range).zeroText,
                  entry.zeroText);
        restarted.PotentiometerOn(Instrument::meterRangeValue(range));
        EXPECT_LE(std::fabs(meanCounts(restarted)), 1.0);
    }
}

TEST(OpenCircuitPotential, RangeFollowsTheSweepsLargestPotential)
{
    // The potential axis of a sweep between -0.2 V and 1.0 V.
    LimitTexts texts;
    texts.PotStart = QStringLiteral("0");
    texts.PotEnd = QStringLiteral("0");
    texts.PotMin = QStringLiteral("-200");
    texts.PotMax = QStringLiteral("1000");
    texts.CurrMin = QStringLiteral("-10");
    texts.CurrMax = QStringLiteral("10");
    // The texts are in millivolts, covering -0.2 V to 1.0 V, and FormActivate picks "2 V", meter
    // range 1, for them.
    SweepLimits limits = SweepLimitsOf(texts, 0.002);

    SimulatedBench bench(2);
    // The callback reads limits by reference, so each FormActivate picks the range again from
    // whatever MaxAbsPotential holds at that moment.
    Tshowsem dialog(bench.instrument, bench.clock, [&] { return limits.MaxAbsPotential; });
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Potential range: "));
    EXPECT_EQ(dialog.Panel1->text(), QStringLiteral("0.0 mV"));
    dialog.FormActivate();
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("2 V"));
    EXPECT_EQ(bench.instrument.meterRange(), 1);
    EXPECT_EQ(bench.system.potentiostat().mode(), PotentiostatMode::Meter);

    struct Case {
        double span;
        const char *label;
    };
    // The smallest range whose full scale reaches the span is chosen, with the limit itself
    // included: 0.2 gives "200 mV" and 2 gives "2 V". Spans beyond 5 V stay on "5 V".
    for (const Case &c : std::vector<Case>{{0.1, "200 mV"},
                                           {0.2, "200 mV"},
                                           {0.3, "500 mV"},
                                           {2, "2 V"},
                                           {2.5, "5 V"},
                                           {9, "5 V"}}) {
        limits.MaxAbsPotential = c.span;
        dialog.FormActivate();
        EXPECT_EQ(dialog.Label2->text(), QLatin1String(c.label)) << c.span;
    }
}

TEST(OpenCircuitPotential, ShowsTheElectrodesPotentialInMillivolts)
{
    SimulatedBench bench(1);
    // Without board errors, the reading should match the electrode's -0.23144 V.
    bench.system.setBoardErrors(false);
    bench.system.setCell(std::make_unique<RestingElectrode>(-0.23144));
    Tshowsem dialog(bench.instrument, bench.clock, [] { return 0.5; });
    EXPECT_EQ(dialog.Timer1->interval(), 300);
    dialog.FormActivate();
    EXPECT_TRUE(dialog.Timer1->isActive());
    // The first reading starts the smoothing, at once.
    EXPECT_NEAR(dialog.smoothedPotential(), -0.23144, 0.00075);
    // Twelve halving steps bring the smoothing onto the reading, which is shown in the one-decimal
    // millivolt format of OpenCircuitText.
    for (int tick = 0; tick < 12; ++tick)
        dialog.Timer1Timer();
    EXPECT_EQ(dialog.Panel1->text(), QStringLiteral("-231.4 mV"));
}

TEST(OpenCircuitPotential, EscapeClosesTheWindowAndSwitchesTheMeterOff)
{
    SimulatedBench bench;
    Tshowsem dialog(bench.instrument, bench.clock, [] { return 1.0; });
    dialog.show();
    ASSERT_EQ(bench.system.potentiostat().mode(), PotentiostatMode::Meter);
    ASSERT_TRUE(dialog.Timer1->isActive());

    // Other keys pass.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(dialog.Button1, &other);
    EXPECT_TRUE(dialog.isVisible());

    // Whichever control has the focus.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.Button1, &escape);
    // Escape is sent to Button1, not to the dialog, yet it still hides the window, stops the timer
    // and turns the potentiostat off.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Timer1->isActive());
    EXPECT_EQ(bench.system.potentiostat().mode(), PotentiostatMode::Off);
}

} // namespace
} // namespace redox
