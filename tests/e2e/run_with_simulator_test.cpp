#include "simulated_bench.h"

#include <gtest/gtest.h>

using namespace redox;
using redox::test::SimulatedBench;

TEST(RunWithSimulator, DefaultSweepOnEveryModelGivesTheWorkedPointsAndOhmicCurrents)
{
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        SimulatedBench bench(model);
        ASSERT_TRUE(bench.instrument.DeviceTest());
        bench.runToEnd();
        ASSERT_FALSE(bench.run.Running());
        EXPECT_EQ(bench.data.PointCount, 2201);
        EXPECT_EQ(bench.listener.points, 2201);
        EXPECT_FALSE(bench.listener.tooFast);
        const std::vector<std::pair<int, double>> expected = {
            {0, 0}, {100, -0.1}, {101, -0.099}, {1200, 1.0}, {1201, 0.999}, {2200, 0}};
        for (auto [index, volts] : expected) {
            const DataPoint &p = bench.data.Points[static_cast<size_t>(index)];
            EXPECT_NEAR(p.Potential, volts, 1e-9) << "point " << index;
        }
        // 10 kohm: 100 uA at 1 V, anodic positive, within a few converter
        // counts of the range chosen for 200 uA.
        const DataPoint &top = bench.data.Points[1200];
        EXPECT_NEAR(top.Current, 100e-6, 0.5e-6);
        const DataPoint &low = bench.data.Points[100];
        EXPECT_NEAR(low.Current, -10e-6, 0.5e-6);
    }
}

TEST(RunWithSimulator, ReadingsPerPointFollowTheBusCost)
{
    SimulatedBench bench(0);
    bench.runToEnd();
    // 22 s of sweep at about a microsecond per port operation: thousands of
    // readings average into each 10 ms point, and none falls behind.
    EXPECT_EQ(bench.data.PointCount, 2201);
    EXPECT_NEAR(bench.system.time().seconds(), 22.0, 0.2);
}

TEST(RunWithSimulator, SlowBusEndsWithSweepSpeedTooFast)
{
    SimulatedBench bench(0);
    bench.system.time().setOperationCost(500'000); // half a millisecond per port access
    bench.run.Start(false, 2, {});
    for (int i = 0; i < 20 && bench.run.Running(); ++i)
        bench.run.Tick();
    bench.run.Stop();
    EXPECT_TRUE(bench.listener.tooFast);
}
