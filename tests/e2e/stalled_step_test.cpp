#include "electrochem/RcCell.h"
#include "flags/PointFlags.h"
#include "simulated_bench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace redox::test
{
namespace
{

// A dummy cell of 100 ohm and 10 uF: each 1 mV step drives a spike of
// 10 uA that is gone within a few of its 1 ms time constants, so a 10 ms
// point averages 1 uA, and a point whose step is shorter averages more.
// That is the double layer's charging current, which makes a short step
// stand off the curve.
struct Measured {
    std::vector<DataPoint> points;
    std::vector<std::uint8_t> flags;
    double count = 0; // A per converter count
};

// The default sweep on the simulated boards, on their own time; after tick
// `stallAfterTick` the PC goes away for `stall` ns: no reading is taken,
// while the boards' time goes on.
Measured Sweep(int stallAfterTick, std::int64_t stall)
{
    SimulatedBench bench(0);
    bench.system.setCell(std::make_unique<electrochem::RcCell>(100.0, 10e-6));
    bench.run.Start(false, 3, QStringLiteral("16.12.2026 07:00:00"));
    for (int tick = 0; tick < 1000 && bench.run.Running(); ++tick) {
        bench.run.Tick();
        if (tick == stallAfterTick)
            bench.system.time().advance(stall);
    }
    EXPECT_FALSE(bench.run.Running());
    Measured m;
    const auto n = std::size_t(bench.data.PointCount);
    m.points.assign(bench.data.Points.begin(), bench.data.Points.begin() + std::ptrdiff_t(n));
    m.flags.assign(bench.data.PointFlags.begin(), bench.data.PointFlags.begin() + std::ptrdiff_t(n));
    m.count = std::fabs(bench.instrument.currentScale());
    return m;
}

// A stall of the PC that makes a step late (by more than a quarter of the
// period: each tick here ends half a period before a step is due) makes
// that step late, and only that one: the schedule goes on from when the step came, so the steps after it
// last their whole period and carry their charging spike in the same share
// as in an undisturbed run. Kept to the old schedule, the steps after the
// stall were short ones catching up, each standing several counts off the
// curve.
TEST(StalledStep, AStallMakesOneLateStepAndLeavesTheNextPointsAsTheUndisturbedRunsOnes)
{
    const Measured calm = Sweep(-1, 0);
    ASSERT_EQ(calm.points.size(), 2201u);
    ASSERT_GT(calm.count, 0);
    // The spike's average is well above a count, so a short step shows.
    ASSERT_GT(std::fabs(calm.points[500].Current), 5 * calm.count);
    for (std::size_t i = 0; i < calm.flags.size(); ++i)
        ASSERT_EQ(calm.flags[i], 0) << "undisturbed point " << i;

    const struct {
        const char *what;
        int afterTick;
        std::int64_t stall; // ns
    } cases[] = {
        {"21.9 ms, as in a hand trial", 40, 21'900'000},
        {"12 ms", 90, 12'000'000},
        {"a tenth of a second", 150, 100'000'000},
    };
    for (const auto &c : cases) {
        const Measured held = Sweep(c.afterTick, c.stall);
        ASSERT_EQ(held.points.size(), calm.points.size()) << c.what;
        std::size_t late = 0, lateAt = 0;
        for (std::size_t i = 0; i < held.flags.size(); ++i)
            if (held.flags[i] & (pfLate | pfFewReadings)) {
                ++late;
                lateAt = i;
            }
        ASSERT_EQ(late, 1u) << c.what;
        std::ostringstream off;
        for (std::size_t i = 0; i < held.points.size(); ++i) {
            EXPECT_DOUBLE_EQ(held.points[i].Potential, calm.points[i].Potential) << c.what;
            // The step the stall fell in is the one before the late step:
            // it lasted the stall longer, and its readings have the hole.
            if (i + 1 == lateAt) {
                EXPECT_NE(held.flags[i], 0) << c.what;
                continue;
            }
            if (i != lateAt)
                EXPECT_EQ(held.flags[i], 0) << c.what << ", point " << i;
            const double counts = std::fabs(held.points[i].Current - calm.points[i].Current) /
                                  calm.count;
            if (counts > 1)
                off << i << ": " << counts << " counts; ";
        }
        EXPECT_EQ(off.str(), "") << c.what;
    }
}

} // namespace
} // namespace redox::test
