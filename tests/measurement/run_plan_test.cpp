#include "technique/cv/CvPlan.h"

#include "measurement/SweepEdits.h"
#include "measurement/SweepLimits.h"

#include <gtest/gtest.h>

#include <limits>

namespace redox
{
namespace
{

TEST(RunPlan, LegStepCountReachesEveryTargetAndNeverOverflows)
{
    struct Case {
        double distance, step;
        std::int32_t steps;
    };
    const std::vector<Case> cases = {
        {0, 0.001, 0},
        {1.1, 0.001, 1100},
        {-1.1, -0.001, 1100},
        {0.4, 1, 1},
        {2.5, 1, 2},
        {3.5, 1, 4},
        {1e300, 1e-300, std::numeric_limits<std::int32_t>::max()},
        {1.0, 0, std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LegStepCount(c.distance, c.step), c.steps) << c.distance << " / " << c.step;
}

// The timer counts 0.01 ms: a period of exactly that is the shortest one a
// run can pace, however the division of the typed speed and step rounds;
// a shorter one is refused with the period written out, not as "0.0 ms".
TEST(RunPlan, APeriodOfOneTimerCountRunsAndAShorterOneIsRefusedWithItsDigits)
{
    struct Case {
        const char *speed, *step;
        const char *refusal; // empty: the run may start
    };
    const Case cases[] = {
        {"100", "0.001", ""},
        {"1000", "0.01", ""},
        {"20000", "0.2", ""},
        {"50000", "0.5", ""},
        {"100", "0.002", ""},
        {"200", "0.001",
         "The measurement period of 0.005 ms is shorter than the 0.01 ms the instrument's timer "
         "counts: enter a lower sweep speed or a larger potential step."},
        {"100000", "0.9",
         "The measurement period of 0.009 ms is shorter than the 0.01 ms the instrument's timer "
         "counts: enter a lower sweep speed or a larger potential step."},
    };
    SweepLimits limits;
    limits.MinPotential = -0.1;
    limits.MaxPotential = 0.1;
    for (const Case &c : cases) {
        SweepParameters sweep;
        QString text;
        ASSERT_TRUE(SweepEditChange(QString::fromLatin1(c.speed), sweep, text));
        ASSERT_TRUE(PotStepEditChange(QString::fromLatin1(c.step), sweep, text));
        sweep.Cycles = 1;
        const RunPlan plan = PlanRun(sweep, limits, false);
        EXPECT_EQ(plan.problem, QString::fromLatin1(c.refusal)) << c.speed << " / " << c.step;
        EXPECT_EQ(plan.plannedPoints > 0, !*c.refusal) << c.speed << " / " << c.step;
    }
}

TEST(RunPlan, AFailedAllocationRefusesAndKeepsTheLastPoints)
{
    DataSet data;
    data.Points = {{0.1, 1e-6}, {0.2, 2e-6}};
    data.PointCycles = {1, 1};
    // Beyond what any allocator grants, and beyond what a vector can hold.
    // AddressSanitizer and ThreadSanitizer end the program on the first
    // instead of throwing, so a sanitizer build tries only the second.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr bool sanitized = true;
#else
    constexpr bool sanitized = false;
#endif
    for (std::size_t points :
         {std::numeric_limits<std::size_t>::max() / 32, std::numeric_limits<std::size_t>::max()}) {
        if (sanitized && points != std::numeric_limits<std::size_t>::max())
            continue;
        EXPECT_FALSE(ResizePointStore(data, points)) << points;
        ASSERT_EQ(data.Points.size(), 2u);
        EXPECT_EQ(data.Points[1].Potential, 0.2);
        EXPECT_EQ(data.PointCycles.size(), 2u);
    }
    EXPECT_TRUE(ResizePointStore(data, 3300));
    EXPECT_EQ(data.Points.size(), 3300u);
    EXPECT_EQ(data.PointCycles.size(), 3300u);
}

} // namespace
} // namespace redox
