#include "measurement/RunPlan.h"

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

TEST(RunPlan, AFailedAllocationRefusesAndKeepsTheLastPoints)
{
    DataSet data;
    data.Points = {{0.1, 1e-6}, {0.2, 2e-6}};
    data.PointCycles = {1, 1};
    // Beyond what any allocator grants, and beyond what a vector can hold.
    // AddressSanitizer ends the program on the first instead of throwing, so
    // a sanitizer build tries only the second.
#if defined(__SANITIZE_ADDRESS__)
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
