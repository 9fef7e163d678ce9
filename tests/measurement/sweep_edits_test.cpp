/*
 * Checks the pure functions behind the sweep entry fields: speed and step texts in mV/s and mV
 * become SweepParameters in V/s and V, their quotient becomes the measurement period and the line
 * shown to the operator, and a refused entry leaves every field and text as it was. Each function
 * works on a SweepParameters and a text passed in, so each case builds them fresh and enters speed
 * before step as the panel would. It also covers the cycle, preelectrolysis and stop-button edits,
 * the planned point count and the two data-set resets.
 */
#include "measurement/SweepEdits.h"

#include <gtest/gtest.h>

namespace redox
{
namespace
{

TEST(SweepEdits, SpeedThenStepGiveThePeriodShownToTheOperator)
{
    struct Case {
        const char *speed, *step;
        double period;
        const char *text;
    };
    const std::vector<Case> cases = {
        {"100", "1", 0.01, "Measurement period: 10.0 ms"},
        {"50", "2", 0.04, "Measurement period: 40.0 ms"},
        {"  1e3", "0.5", 0.0005, "Measurement period: 0.5 ms"},
        {"3", "1", 1.0 / 3, "Measurement period: 333.3 ms"},
        // Fast sweeps: the period the run paces, not one rounded to 0.1 ms.
        {"20000", "1", 0.00005, "Measurement period: 0.05 ms"},
        {"100", "0.002", 0.00002, "Measurement period: 0.02 ms"},
        {"100", "0.001", 0.00001, "Measurement period: 0.01 ms"},
        {"30000", "1", 1.0 / 30000, "Measurement period: 0.0333 ms"},
    };
    for (const Case &c : cases) {
        SweepParameters sweep;
        QString text;
        ASSERT_TRUE(SweepEditChange(QString::fromLatin1(c.speed), sweep, text)) << c.speed;
        // A speed alone leaves the period at 0, which the text writes as 0.0 ms.
        EXPECT_EQ(text, "Measurement period: 0.0 ms") << "no step accepted yet";
        ASSERT_TRUE(PotStepEditChange(QString::fromLatin1(c.step), sweep, text));
        EXPECT_DOUBLE_EQ(sweep.MeasPeriod, c.period) << c.speed << " " << c.step;
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
}

TEST(SweepEdits, SpeedOrStepThatIsNotPositiveLeavesEverythingAsItWas)
{
    // Empty and non-numeric texts, zero, negative zero and a denormal are all refused; each case
    // first sets 100 mV/s and 1 mV so that there is a state to keep.
    for (const char *typed : {"0", "-5", "", "abc", "-0.0", "4e-324"}) {
        SweepParameters sweep;
        QString text;
        SweepEditChange(u"100", sweep, text);
        PotStepEditChange(u"1", sweep, text);
        QString unchanged = text;
        EXPECT_FALSE(SweepEditChange(QString::fromLatin1(typed), sweep, text)) << typed;
        EXPECT_FALSE(PotStepEditChange(QString::fromLatin1(typed), sweep, text)) << typed;
        EXPECT_DOUBLE_EQ(sweep.SweepSpeed, 0.1);
        EXPECT_DOUBLE_EQ(sweep.PotStep, 0.001);
        EXPECT_DOUBLE_EQ(sweep.MeasPeriod, 0.01);
        EXPECT_EQ(text, unchanged);
    }
}

TEST(SweepEdits, HugeAndTinyEntriesAreTakenButNoPeriodBecomesInfinite)
{
    struct Case {
        const char *speed, *step;
        const char *text;
        double period; // s; 0.01 is the one before the entries
    };
    // An overflowing entry is taken as the largest double in mV, so 1e400 mV/s becomes about
    // 1.8e305 V/s. When the quotient would be infinite the period keeps its last finite value and
    // the text says too long: 1e-9 mV/s with a 1 mV step gives 1e9 s, and a 1e300 mV step then
    // leaves it there.
    const std::vector<Case> cases = {
        {"1e400", "1", "Measurement period: 0.0 ms", 0.001 / (1.7976931348623157e308 / 1000)},
        {"100", "1e400", "Measurement period: too long", 1.7976931348623157e305 / 0.1},
        {"1e-320", "1", "Measurement period: too long", 0.01},
        {"1e-9", "1e300", "Measurement period: too long", 0.001 / 1e-12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " mV/s, " + c.step + " mV");
        SweepParameters sweep;
        QString text;
        SweepEditChange(u"100", sweep, text);
        PotStepEditChange(u"1", sweep, text);
        EXPECT_TRUE(SweepEditChange(QString::fromLatin1(c.speed), sweep, text));
        EXPECT_TRUE(PotStepEditChange(QString::fromLatin1(c.step), sweep, text));
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(sweep.MeasPeriod, c.period);
    }
}

TEST(SweepEdits, StepWithoutAnySweepSpeedSaysThePeriodIsUnknown)
{
    SweepParameters sweep;
    QString text;
    // 0.5 mV becomes 0.0005 V; the period stays 0 until a speed arrives, and 0.0005 / 0.05 then
    // gives 0.01 s.
    ASSERT_TRUE(PotStepEditChange(u"0.5", sweep, text));
    EXPECT_DOUBLE_EQ(sweep.PotStep, 0.0005);
    EXPECT_EQ(sweep.MeasPeriod, 0);
    EXPECT_EQ(text, "Measurement period: no sweep speed");
    ASSERT_TRUE(SweepEditChange(u"50", sweep, text));
    EXPECT_DOUBLE_EQ(sweep.MeasPeriod, 0.01);
    EXPECT_EQ(text, "Measurement period: 10.0 ms");
}

TEST(SweepEdits, CyclesAndPreelectrolysis)
{
    SweepParameters sweep;
    EXPECT_TRUE(CyclesEditChange(u"3", sweep));
    EXPECT_EQ(sweep.Cycles, 3);
    // A refused count keeps the last accepted one, 3 here.
    for (const char *typed : {"0", "-2", "", "x"}) {
        EXPECT_FALSE(CyclesEditChange(QString::fromLatin1(typed), sweep)) << typed;
        EXPECT_EQ(sweep.Cycles, 3);
    }
    // Read as far as they are a count, these ran one or two cycles without a word.
    for (const char *typed : {"1e9", "2.5", "3x", "1 000", "+", "-"}) {
        EXPECT_FALSE(CyclesEditChange(QString::fromLatin1(typed), sweep)) << typed;
        EXPECT_EQ(sweep.Cycles, 3);
    }
    // The whole text must be a positive integer; surrounding spaces, a leading plus sign and
    // leading zeros are allowed.
    for (const auto &[typed, cycles] :
         std::vector<std::pair<const char *, int>>{{" 5 ", 5}, {"+2", 2}, {"007", 7}}) {
        EXPECT_TRUE(CyclesEditChange(QString::fromLatin1(typed), sweep)) << typed;
        EXPECT_EQ(sweep.Cycles, cycles);
    }

    PreTimeEditChange(u"2.5", sweep);
    EXPECT_DOUBLE_EQ(sweep.PreTime, 2.5);
    PreTimeEditChange(u"-2", sweep);
    EXPECT_EQ(sweep.PreTime, 0) << "a negative time means no preelectrolysis";
    PrePotEditChange(u"-250", sweep);
    EXPECT_DOUBLE_EQ(sweep.PrePot, -0.25);
    PrePotEditChange(u"", sweep);
    EXPECT_EQ(sweep.PrePot, 0);
}

TEST(SweepEdits, UncheckingStopOnSwitchesOffOnlyWhileIdle)
{
    // True only for an unchecked box while idle; a checked box, or a run measuring or in
    // preelectrolysis, keeps it on.
    EXPECT_TRUE(StopOnClickSwitchesOff(false, rsIdle));
    EXPECT_FALSE(StopOnClickSwitchesOff(true, rsIdle));
    EXPECT_FALSE(StopOnClickSwitchesOff(false, rsMeasuring));
    EXPECT_FALSE(StopOnClickSwitchesOff(false, rsPreelectrolysis));
}

TEST(DataSetCounts, PlannedPointsOfTheDefaultSweepAndOfUnusableOnes)
{
    // The expected counts fit 2 × Cycles + 1 legs of span / |step| each: 1.1 V / 0.001 V is 1100
    // and three legs give 3300, while two cycles of 1 / 0.25 give five legs of 4, or 20.
    EXPECT_EQ(PlannedPointCount(-0.1, 1.0, 1, 0.001), 3300);
    EXPECT_EQ(PlannedPointCount(1.0, -0.1, 1, -0.001), 3300) << "magnitudes only";
    EXPECT_EQ(PlannedPointCount(0, 1, 2, 0.25), 20);
    EXPECT_EQ(PlannedPointCount(0, 2.5, 0, 1), 2) << "halves round to even";
    EXPECT_EQ(PlannedPointCount(0, 3.5, 0, 1), 4);
    EXPECT_EQ(PlannedPointCount(-0.1, 1.0, 1, 0), 0) << "no step";
    EXPECT_EQ(PlannedPointCount(0.5, 0.5, 1, 0.001), 0) << "equal vertices";
    // Counts that would not fit 32 bits, from a huge span or from two billion cycles of a billion
    // steps, come out as 0.
    EXPECT_EQ(PlannedPointCount(-1e300, 1e300, 1, 0.001), 0) << "beyond 32 bits";
    EXPECT_EQ(PlannedPointCount(0, 1, 2147483647, 1e-9), 0);
}

TEST(DataSetCounts, StartStateAndNewMarkTheDataDifferently)
{
    DataSet data;
    data.PointCount = 12;
    data.DataSaved = false;
    data.AskFileName = false;
    data.DataFileName = "/tmp/a.rxd";
    data.RunStartText = "1.1.2024 10:00:00";
    // Both resets clear the count, file name and start text and set AskFileName again; the start
    // reset also sets the idle state and marks the data saved, while the new reset marks it
    // unsaved.
    ResetDataSetAtStart(data);
    EXPECT_EQ(data.PointCount, 0);
    EXPECT_EQ(data.RunState, rsIdle);
    EXPECT_TRUE(data.DataSaved);
    EXPECT_TRUE(data.AskFileName);
    EXPECT_TRUE(data.DataFileName.isEmpty());
    EXPECT_TRUE(data.RunStartText.isEmpty());

    data.PointCount = 5;
    data.DataFileName = "/tmp/b.rxd";
    data.RunStartText = "x";
    data.AskFileName = false;
    ResetDataSetForNew(data);
    EXPECT_EQ(data.PointCount, 0);
    EXPECT_FALSE(data.DataSaved) << "an emptied data set still asks before it is left";
    EXPECT_TRUE(data.AskFileName);
    EXPECT_TRUE(data.DataFileName.isEmpty());
    EXPECT_TRUE(data.RunStartText.isEmpty());
}

} // namespace
} // namespace redox
