#include "analysis/HeldDecay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{

// An electrode stepped at time 0 to a potential that empties its surface
// carries the Cottrell current k / sqrt(t); held there, it goes on doing
// so. Each point is the mean current over its period [j, j + 1), as a run
// averages its readings: 2 k (sqrt(j + 1) - sqrt(j)).
double CottrellPoint(std::int64_t j)
{
    return 2e-6 * (std::sqrt(double(j + 1)) - std::sqrt(double(j)));
}

TEST(HeldCurrent, AnEmptiedSurfaceGoesOnWithTheCottrellDecayHoweverLongTheHistory)
{
    struct Case {
        std::int64_t history; // points before the turn, the turn's included
        std::int32_t count;   // points after it
        double tolerance;     // relative
    };
    // Each point is taken as even over its period, which the steep start of
    // the decay is not, but that wears off as the history grows. Up to a
    // few thousand points every point counts on its own; longer histories
    // are read in blocks, as evenly.
    for (const Case &c :
         {Case{200, 300, 1e-4}, Case{1500, 2000, 1e-5}, Case{400000, 300000, 1e-5}}) {
        SCOPED_TRACE(c.history);
        std::vector<double> history;
        for (std::int64_t j = 0; j < c.history; ++j)
            history.push_back(CottrellPoint(j));
        const std::vector<double> held = HeldCurrent(history, c.count);
        ASSERT_EQ(held.size(), std::size_t(c.count));
        for (std::int32_t k = 0; k < c.count; k += std::max(1, c.count / 50)) {
            const double expected = CottrellPoint(c.history + k);
            EXPECT_NEAR(held[std::size_t(k)] / expected, 1, c.tolerance) << k;
        }
    }
}

TEST(HeldCurrent, AnElectrodeAtRestStaysAtRest)
{
    EXPECT_EQ(HeldCurrent(std::vector<double>(100, 0.0), 3), std::vector<double>(3, 0.0));
    EXPECT_EQ(HeldCurrent({}, 2), std::vector<double>(2, 0.0));
    EXPECT_TRUE(HeldCurrent(std::vector<double>(10, 1.0), 0).empty());
}

} // namespace
} // namespace redox
