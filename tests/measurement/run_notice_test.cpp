#include "measurement/RunNotice.h"

#include <gtest/gtest.h>

namespace redox
{
namespace
{

const ClipAdvice kAdvice{"10 uA", 2e-5, "100 uA", 2e-4};

// After almost every run on a busy PC a box said points were late and
// advised a slower sweep, although the boards kept the period easily; at a
// period close to the time of one reading the same advice is the right one.
TEST(RunNotice, TellsASweepTooFastForTheBoardsFromABusyPc)
{
    struct Case {
        const char *what;
        RunReview run;
        LateCause cause;
        bool waitsForOk;
        bool advisesSlower;
    };
    const double reading = 70e-6;
    const Case cases[] = {
        {"nothing flagged", {false, {0, 0}, 2199, 0, 0.01, reading}, LateCause::None, false,
         false},
        {"a few late at 10 ms", {false, {0, 5}, 2199, 0.02, 0.01, reading}, LateCause::BusyPc,
         false, false},
        {"thirty late at 10 ms", {false, {0, 30}, 2199, 0.29, 0.01, reading}, LateCause::BusyPc,
         true, false},
        {"a few late at 0.05 ms", {false, {0, 3}, 2199, 0.0001, 0.00005, reading},
         LateCause::SweepTooFast, true, true},
        {"the verdict at 0.05 ms", {true, {0, 2000}, 2199, 0.0001, 0.00005, reading},
         LateCause::SweepTooFast, true, true},
        {"the verdict with most points late at a period thought easy",
         {true, {0, 2000}, 2199, 0.005, 0.001, reading}, LateCause::SweepTooFast, true, true},
        {"the verdict after a stall at the end of a 10 ms run",
         {true, {0, 12}, 2199, 0.12, 0.01, reading}, LateCause::BusyPc, true, false},
        {"the verdict without a known reading time", {true, {0, 4}, 2199, 0.001, 0.01, 0},
         LateCause::SweepTooFast, true, true},
        {"late points without a known reading time", {false, {0, 4}, 2199, 0.02, 0.01, 0},
         LateCause::BusyPc, false, false},
        {"clipped points only", {false, {40, 0}, 2199, 0, 0.01, reading}, LateCause::None, true,
         false},
        {"stopped during the preelectrolysis", {true, {0, 0}, 0, 0, 0.01, reading},
         LateCause::None, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LatenessCause(c.run), c.cause);
        const RunNotice notice = ReviewRun(c.run, kAdvice);
        EXPECT_EQ(notice.waitsForOk, c.waitsForOk);
        EXPECT_EQ(notice.advice.contains("slower sweep"), c.advisesSlower)
            << notice.Text().toStdString();
        EXPECT_EQ(notice.IsEmpty(), c.run.counts.clipped == 0 && c.run.counts.late == 0 &&
                                        !(c.run.tooFast && c.run.points > 0));
        if (c.cause == LateCause::BusyPc)
            EXPECT_TRUE(notice.advice.startsWith("The PC was busy")) << notice.advice.toStdString();
    }
}

// The verdict was a box with the bare words, cut in its title, and another
// box with the flagged points followed it: now one note says both and what
// to change, with the periods written as the panel writes them.
TEST(RunNotice, SweepTooFastIsOneNoteWithTheFlagsAndWhatToChange)
{
    const RunNotice notice =
        ReviewRun({true, {0, 2100}, 2199, 0.0003, 0.00005, 70e-6}, kAdvice);
    EXPECT_EQ(notice.facts,
              "Sweep speed too fast: the boards could not keep up with the measurement period of "
              "0.05 ms.\n"
              "2100 points were late, by up to 0.3 ms (a step may come 0.0125 ms late at the "
              "measurement period of 0.05 ms; a point needs 2 readings).");
    EXPECT_EQ(notice.advice,
              "Choose a slower sweep or a larger potential step: one reading takes about 0.07 ms, "
              "and the boards keep every step on time at a measurement period of 0.28 ms or "
              "more.");
    EXPECT_EQ(notice.Text(), notice.facts + "\n" + notice.advice);
    EXPECT_TRUE(notice.waitsForOk);

    const RunNotice busy = ReviewRun({false, {0, 3}, 2199, 0.05, 0.01, 70e-6}, kAdvice);
    EXPECT_EQ(busy.advice,
              "The PC was busy with other work for a while: the boards keep the measurement "
              "period easily, one reading taking about 0.07 ms. The sweep need not be slower; "
              "close other programs and run again if the flagged points matter.");
    EXPECT_EQ(ReviewRun({false, {0, 40}, 1201, 0.29, 0.02, 70e-6}, kAdvice).advice, busy.advice)
        << "one advice for the runs of a series at other speeds";
}

TEST(RunNotice, ComfortablePeriodLeavesAQuarterPeriodForTheReadingInProgress)
{
    EXPECT_DOUBLE_EQ(ComfortablePeriod(70e-6), 280e-6);
    EXPECT_DOUBLE_EQ(LateTolerance(ComfortablePeriod(70e-6)), 70e-6);
}

} // namespace
} // namespace redox
