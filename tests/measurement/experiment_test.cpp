/*
 * Tests how Experiment turns the texts of a method's fields into numbers. SetText keeps each text
 * as typed, and the edit fields derive the SweepParameters that Sweep returns at once. The
 * potential and current limit texts reach Limits only when TakeLimits is called. A refused entry
 * leaves the number in force and sets a Notice for its field, and each changed measurement period
 * is announced through PeriodTextChanged.
 */
#include "measurement/Experiment.h"

#include <gtest/gtest.h>
#include <vector>

namespace redox
{
namespace
{

// Each text kept as typed, and the numbers its rule derives from it; an
// entry the rule refuses keeps the number in force and says so.
TEST(Experiment, TextsGiveNumbersUnderTheirRules)
{
    struct Case {
        MethodField field;
        const char *text;
        // These are the expected values after the case's text. The period is step over speed, so 1
        // mV at 50 mV/s gives 0.02 s, and 2 mV at 100 mV/s also gives 0.02 s.
        double speed, step, period; // V/s, V, s
        int cycles;
        // Potential texts are in mV, so "150" gives 0.15 V and "-200" gives -0.2 V; a negative
        // pre-time becomes 0 s without a notice.
        double prePot, preTime; // V, s
        const char *notice;
    };
    // From speed 100 mV/s, step 1 mV, 2 cycles, hold -0.2 V for 5 s.
    const std::vector<Case> cases = {
        {MethodField::SweepEdit, "50", 0.05, 0.001, 0.02, 2, -0.2, 5, ""},
        {MethodField::SweepEdit, "abc", 0.1, 0.001, 0.01, 2, -0.2, 5,
         "Sweep speed \"abc\" is not used; 100 mV/s stays in force."},
        {MethodField::SweepEdit, "-5", 0.1, 0.001, 0.01, 2, -0.2, 5,
         "Sweep speed \"-5\" is not used; 100 mV/s stays in force."},
        {MethodField::PotStepEdit, "2", 0.1, 0.002, 0.02, 2, -0.2, 5, ""},
        {MethodField::PotStepEdit, "0", 0.1, 0.001, 0.01, 2, -0.2, 5,
         "Potential step \"0\" is not used; 1 mV stays in force."},
        {MethodField::CyclesEdit, "3", 0.1, 0.001, 0.01, 3, -0.2, 5, ""},
        {MethodField::CyclesEdit, "2.5", 0.1, 0.001, 0.01, 2, -0.2, 5,
         "Number of cycles \"2.5\" is not used; 2 stays in force."},
        {MethodField::PrePotEdit, "150", 0.1, 0.001, 0.01, 2, 0.15, 5, ""},
        {MethodField::PreTimeEdit, "-3", 0.1, 0.001, 0.01, 2, -0.2, 0, ""},
        {MethodField::PotMaxEdit, "x", 0.1, 0.001, 0.01, 2, -0.2, 5, ""},
    };
    // Every case starts from a fresh Experiment with the same five texts, so a refused entry shows
    // the baseline number still in force.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(MethodFieldName(c.field)) + " " + c.text);
        Experiment e;
        e.SetText(MethodField::SweepEdit, QStringLiteral("100"));
        e.SetText(MethodField::PotStepEdit, QStringLiteral("1"));
        e.SetText(MethodField::CyclesEdit, QStringLiteral("2"));
        e.SetText(MethodField::PrePotEdit, QStringLiteral("-200"));
        e.SetText(MethodField::PreTimeEdit, QStringLiteral("5"));
        // An edit field keeps any text, refused or not, so SetText returns true here, while the
        // unit boxes below return false for a text that is not one of their items.
        ASSERT_TRUE(e.SetText(c.field, QString::fromLatin1(c.text)));
        EXPECT_EQ(e.Text(c.field), QString::fromLatin1(c.text)) << "kept verbatim";
        EXPECT_DOUBLE_EQ(e.Sweep().SweepSpeed, c.speed);
        EXPECT_DOUBLE_EQ(e.Sweep().PotStep, c.step);
        EXPECT_DOUBLE_EQ(e.Sweep().MeasPeriod, c.period);
        EXPECT_EQ(e.Sweep().Cycles, c.cycles);
        EXPECT_DOUBLE_EQ(e.Sweep().PrePot, c.prePot);
        EXPECT_DOUBLE_EQ(e.Sweep().PreTime, c.preTime);
        EXPECT_EQ(e.Notice(c.field), QString::fromLatin1(c.notice));
    }
}

TEST(Experiment, TakingAnEntryClearsItsNoticeAndTellsThePeriod)
{
    Experiment e;
    std::vector<QString> periods;
    QObject::connect(&e, &Experiment::PeriodTextChanged,
                     [&](const QString &text) { periods.push_back(text); });
    e.SetText(MethodField::PotStepEdit, QStringLiteral("1"));
    e.SetText(MethodField::SweepEdit, QStringLiteral("fast"));
    // With no sweep speed in force yet, the notice says there is none to run with instead of
    // naming a value.
    EXPECT_EQ(e.Notice(MethodField::SweepEdit),
              QStringLiteral("Sweep speed \"fast\" is not used; there is no sweep speed to run "
                             "with."));
    e.SetText(MethodField::SweepEdit, QStringLiteral("100"));
    EXPECT_TRUE(e.Notice(MethodField::SweepEdit).isEmpty());
    EXPECT_EQ(periods, (std::vector<QString>{QStringLiteral("Measurement period: no sweep speed"),
                                             QStringLiteral("Measurement period: 10.0 ms")}));
    EXPECT_EQ(e.PeriodText(), QStringLiteral("Measurement period: 10.0 ms"));
}

// A unit box takes only its own items, letter case counting; the texts of
// the limits reach the numbers only when the limits are taken.
TEST(Experiment, UnitsAreItemsOfTheirBoxesAndLimitsAreTakenOnRequest)
{
    Experiment e;
    EXPECT_EQ(e.Text(MethodField::CurrUnitBox), QStringLiteral("pA"));
    // The current box starts on its first item, pA, while no damping unit is chosen.
    EXPECT_EQ(e.DampingUnitIndex(), -1);
    EXPECT_FALSE(e.SetText(MethodField::CurrUnitBox, QStringLiteral("UA")));
    EXPECT_FALSE(e.SetText(MethodField::DampingBox, QStringLiteral("min")));
    EXPECT_EQ(e.CurrentUnitIndex(), 0);
    EXPECT_TRUE(e.SetText(MethodField::CurrUnitBox, QStringLiteral("uA")));
    EXPECT_TRUE(e.SetText(MethodField::DampingBox, QStringLiteral("ms")));
    EXPECT_EQ(e.CurrentUnitIndex(), 2);
    EXPECT_EQ(e.DampingUnitIndex(), 1);

    e.SetText(MethodField::PotStepEdit, QStringLiteral("2"));
    for (const auto &[field, text] :
         {std::pair{MethodField::PotMinEdit, "-100"}, std::pair{MethodField::PotMaxEdit, "900"},
          std::pair{MethodField::CurrMinEdit, "-20"}, std::pair{MethodField::CurrMaxEdit, "20"}})
        e.SetText(field, QString::fromLatin1(text));
    EXPECT_EQ(e.Limits().PointsPerCycle, 0) << "not taken yet";
    e.TakeLimits();
    EXPECT_DOUBLE_EQ(e.Limits().MinPotential, -0.1);
    // uA, the third item, gives a factor of 1e-6, so the limit text "20" becomes 20e-6 A.
    EXPECT_DOUBLE_EQ(e.Limits().CurrentUnitFactor, 1e-6);
    EXPECT_DOUBLE_EQ(e.Limits().MaxAbsCurrent, 20e-6);
    // The limits span 900 - (-100) = 1000 mV. With 2 mV steps that is 500 points per leg, and the
    // two legs of a cycle make 1000.
    EXPECT_EQ(e.Limits().PointsPerCycle, 1000);
}

} // namespace
} // namespace redox
