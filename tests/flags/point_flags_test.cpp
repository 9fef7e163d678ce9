/*
 * Tests the flags that mark bad points. These are converter codes at the ends of the scale, how
 * one point's timing becomes flag bits, and how `FlagTracker` builds them up over a run. They also
 * cover counting, writing the flag section as "Name=ranges" lines and reading it back, and the
 * texts for amperes, the run message, the marker readout and the report line. The second namespace
 * block adds the gap flag to each of these steps.
 */
#include "flags/FlagSection.h"
#include "flags/FlagTexts.h"
#include "flags/PointFlags.h"

#include <gtest/gtest.h>

namespace redox
{
namespace
{

TEST(PointFlagRules, ConverterCodesAtEitherEndOfScaleClipAndOneCountInsideDoesNot)
{
    // Valid codes are 12-bit, 0 to 4095. Only the two ends count as clipped, and any code with
    // bits above 4095 set, such as 0x1000, counts as clipped too.
    const struct {
        std::uint32_t code;
        bool clipped;
    } cases[] = {
        {0, true},          // -full scale (+full scale on the inverted PSXG-417)
        {1, false},         // one count inside
        {2048, false},      // zero
        {4094, false},      // one count inside
        {4095, true},       // +full scale
        {0x1000 + 7, true}, // busy bits left in a conversion that never ended
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodeAtFullScale(c.code), c.clipped) << "code " << c.code;
}

TEST(PointFlagRules, PointsAreFlaggedByTheirStepLatenessReadingsAndClipping)
{
    // The fields of `PointTiming` run clipped, lateness in seconds, reading count, first point,
    // and gap. Exactly 2.5 ms late is not flagged, but 2.6 ms is. Two readings is the minimum, and
    // the first point is exempt from it.
    const double period = 0.010; // tolerance 2.5 ms
    const struct {
        const char *what;
        PointTiming point;
        std::uint8_t flags;
    } cases[] = {
        {"on time, many readings", {false, 0.0004, 40, false}, 0},
        {"late exactly by the tolerance", {false, 0.0025, 40, false}, 0},
        {"late beyond the tolerance", {false, 0.0026, 40, false}, pfLate},
        {"closed with one reading", {false, 0.0001, 1, false}, pfFewReadings},
        {"closed with the least readings allowed", {false, 0.0001, 2, false}, 0},
        {"first point with its one reading", {false, 0, 1, true}, 0},
        {"clipped", {true, 0.0001, 40, false}, pfClipped},
        {"clipped, late, alone", {true, 0.3, 1, false}, pfClipped | pfLate | pfFewReadings},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClassifyPoint(c.point, period), c.flags) << c.what;
}

TEST(PointFlagRules, TrackerForgetsAClippedReadingAtTheNextPointAndKeepsTheLatestFlaggedStep)
{
    // A clipped reading marks only the point that is open. After `Close` returns, the next point
    // starts clear, although a later unclipped reading did not undo the earlier clip.
    FlagTracker tracker;
    tracker.Reading(true);
    tracker.Reading(false);
    EXPECT_EQ(tracker.Close(0, 5, 0.01), pfClipped);
    tracker.StepApplied(0.002); // within 2.5 ms: not counted as late
    EXPECT_EQ(tracker.Close(1, 5, 0.01), 0);
    tracker.StepApplied(0.040);
    EXPECT_EQ(tracker.Close(2, 1, 0.01), pfLate | pfFewReadings);
    tracker.StepApplied(0.012);
    EXPECT_EQ(tracker.Close(3, 1, 0.01), pfLate | pfFewReadings);
    // The largest lateness, 0.040, is kept, not the last one, 0.012.
    EXPECT_DOUBLE_EQ(tracker.MostLate(), 0.040);

    const std::uint8_t flags[] = {pfClipped, 0, pfLate | pfFewReadings, pfFewReadings,
                                  pfClipped | pfLate};
    // The late count includes few-readings points and counts each point once: indices 2, 3 and 4
    // give 3, though index 2 carries both bits.
    const FlagCounts all = CountFlags(flags, 5);
    EXPECT_EQ(all.clipped, 2);
    EXPECT_EQ(all.late, 3);
    const FlagCounts firstTwo = CountFlags(flags, 2);
    EXPECT_EQ(firstTwo.clipped, 1);
    EXPECT_EQ(firstTwo.late, 0);
    EXPECT_EQ(CountFlags(flags, 99).late, 3) << "a count beyond the store counts what it holds";
}

TEST(FlagFileLines, FlagsComeBackFromTheLinesTheyWereWrittenTo)
{
    std::vector<std::uint8_t> flags(30, 0);
    for (int i : {0, 1, 2, 3, 17})
        flags[std::size_t(i)] |= pfClipped;
    for (int i : {20, 21})
        flags[std::size_t(i)] |= pfLate | pfFewReadings;
    flags[29] = pfClipped; // beyond the count written: left out

    // Only the first 29 flags are written. Runs of indices are joined as "0-3", and the lateness
    // of 0.0125 s is written as milliseconds with three decimals. A point carrying both bits
    // appears on both the Late and the Few readings lines.
    const QStringList lines = FlagSectionLines(flags, 29, 0.0125);
    EXPECT_EQ(lines, (QStringList{"Clipped=0-3,17", "Late=20-21", "Few readings=20-21",
                                  "Most late=12.500"}));

    // Read back into 40 points, the unwritten index 29 and the extra points come back as 0.
    const StoredFlags back = ReadFlagSection(lines, 40);
    std::vector<std::uint8_t> expected = flags;
    expected[29] = 0;
    expected.resize(40, 0);
    EXPECT_EQ(back.flags, expected);
    EXPECT_DOUBLE_EQ(back.mostLate, 0.0125);

    // An all-zero store writes nothing, even though a most-late value of 0.5 is given.
    EXPECT_TRUE(FlagSectionLines(std::vector<std::uint8_t>(10, 0), 10, 0.5).isEmpty())
        << "no section for a measurement without flags";
}

TEST(FlagFileLines, HandEditedOrForeignLinesArePassedOver)
{
    // Items are judged one by one. Only 2 survives the first line, because "x", the reversed "5-3"
    // and the open "7-" are skipped. "8-1000" is cut to the 10 points, so only 8 and 9 are set.
    // Both Late lines apply, so 1 is set as well. "Clipped=-4" and the unknown key set nothing.
    // With no Most late line, `mostLate` reads 0.
    const StoredFlags stored = ReadFlagSection(
        {"Clipped=2,x,5-3,7-", "Late=8-1000", "Colour=red", "Clipped=-4", "Late=1"}, 10);
    const std::vector<std::uint8_t> expected = {0, pfLate, pfClipped, 0,      0,
                                                0, 0,      0,         pfLate, pfLate};
    EXPECT_EQ(stored.flags, expected);
    EXPECT_EQ(stored.mostLate, 0);
}

TEST(FlagTexts, AmperesTakeTheLargestUnitThatLeavesAtLeastOne)
{
    const struct {
        double amperes;
        const char *text;
    } cases[] = {{2e-4, "200 uA"},   {2e-3, "2 mA"},    {2, "2 A"},       {2e-9, "2 nA"},
                 {2.5e-6, "2.5 uA"}, {2e-13, "0.2 pA"}, {-2e-5, "-20 uA"}};
    for (const auto &c : cases)
        EXPECT_EQ(AmpereText(c.amperes), c.text) << c.amperes;
}

TEST(FlagTexts, RunMessageNamesTheCountsTheWiderAxisAndTheLatestStep)
{
    // The advice holds the range's name, an axis limit printed as "beyond 20 uA", the next range's
    // name, and that range's full scale, 2e-4 A, printed as 200 uA. An empty next name gives "No
    // current range is larger."
    const ClipAdvice advice{"10 uA", 2e-5, "100 uA", 2e-4};
    EXPECT_EQ(FlagRunMessage({12, 0}, 0, 0.01, advice),
              "12 points were clipped: the current went beyond the 10 uA range. A current axis "
              "beyond 20 uA selects the 100 uA range, which holds up to 200 uA.");
    EXPECT_EQ(FlagRunMessage({1, 0}, 0, 0.01, {"1 A", 2, "", 0}),
              "1 point was clipped: the current went beyond the 1 A range. No current range is "
              "larger.");
    // 0.3125 s is shown as 312.5 ms, and the allowance shown is a quarter of the period, 2.5 ms
    // for 10 ms.
    EXPECT_EQ(FlagRunMessage({0, 31}, 0.3125, 0.01, advice),
              "31 points were late, by up to 312.5 ms (a step may come 2.5 ms late at the "
              "measurement period of 10.0 ms; a point needs 2 readings).");
    EXPECT_EQ(FlagRunMessage({0, 5}, 0.0002, 0.00005, advice),
              "5 points were late, by up to 0.2 ms (a step may come 0.0125 ms late at the "
              "measurement period of 0.05 ms; a point needs 2 readings).")
        << "the period as the panel shows it, with its digits";
    EXPECT_EQ(FlagRunMessage({2, 3}, 0.02, 0.01, advice).count(u'\n'), 1)
        << "both faults in one message, one line each";
    EXPECT_TRUE(FlagRunMessage({0, 0}, 0, 0.01, advice).isEmpty());

    // Few readings is shown to the user as "late", as it is counted.
    EXPECT_EQ(FlagReadout(pfClipped | pfFewReadings), " Flagged point: clipped, late");
    EXPECT_EQ(FlagReadout(pfLate), " Flagged point: late");
    EXPECT_TRUE(FlagReadout(0).isEmpty());
    EXPECT_EQ(FlagReportLine({4, 7}), "Flagged points: 4 clipped, 7 late");
}

} // namespace
} // namespace redox

namespace redox
{
namespace
{

// A point whose readings left part of its step unread is a kind of its own:
// classified apart from a late step (the start point excepted), counted,
// stored as "Gap=", told in the run's message, the marker readout and the
// report; a run without one tells nothing new.
TEST(GapFlags, AGapIsClassifiedCountedStoredAndTold)
{
    const double period = 0.010;
    // A gap is its own bit beside late, and a late step with a gap carries both bits. The start
    // point is exempt, as it is from too few readings.
    EXPECT_EQ(ClassifyPoint({false, 0.0001, 40, false, true}, period), pfGap);
    EXPECT_EQ(ClassifyPoint({false, 0.0030, 40, false, true}, period), pfLate | pfGap);
    EXPECT_EQ(ClassifyPoint({false, 0, 1, true, true}, period), 0) << "the start point";

    const std::uint8_t flags[] = {0, pfGap, pfGap | pfLate, pfClipped, pfGap};
    const FlagCounts counts = CountFlags(flags, 5);
    EXPECT_EQ(counts.gap, 3);
    EXPECT_EQ(counts.late, 1);
    EXPECT_EQ(counts.clipped, 1);
    // A gap alone makes the counts report that something is flagged.
    EXPECT_TRUE((FlagCounts{0, 0, 1}).any());

    const QStringList lines = FlagSectionLines(flags, 5, 0.004);
    // The lines come in the order Clipped, Late, Gap, then Most late. 0.004 s is written as
    // "4.000".
    EXPECT_EQ(lines, (QStringList{"Clipped=3", "Late=2", "Gap=1-2,4", "Most late=4.000"}));
    EXPECT_EQ(ReadFlagSection(lines, 5).flags, std::vector<std::uint8_t>(flags, flags + 5));

    const ClipAdvice advice{"10 uA", 2e-5, "100 uA", 2e-4};
    EXPECT_EQ(FlagRunMessage({0, 0, 3}, 0, period, advice),
              "3 points were measured with a gap: the PC read no current for part of the step, "
              "so the point's current stands for only part of it.");
    EXPECT_TRUE(FlagRunMessage({0, 0, 1}, 0, period, advice).startsWith("1 point was measured with"));
    // Each of the three kinds present takes its own line, so there are two line breaks.
    EXPECT_EQ(FlagRunMessage({1, 2, 3}, 0.004, period, advice).count(u'\n'), 2);
    EXPECT_EQ(FlagReadout(pfGap), " Flagged point: gap");
    EXPECT_EQ(FlagReadout(pfLate | pfGap), " Flagged point: late, gap");
    EXPECT_EQ(FlagReportLine({4, 7, 2}), "Flagged points: 4 clipped, 7 late, 2 gap");
    // A zero gap count is left out of the report line.
    EXPECT_EQ(FlagReportLine({4, 7, 0}), "Flagged points: 4 clipped, 7 late");
}

} // namespace
} // namespace redox
