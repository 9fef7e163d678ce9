/*
 * Checks NearestPoint, which returns the index of the point drawn nearest a clicked pixel, against
 * hand-made cases and against a brute-force search over a random curve. Each test builds its
 * points with dataAt on a microampPlot, where one pixel is one mV across and one uA up, so
 * distances can be read straight off the (mV, uA) pairs.
 */
#include "graph/MarkerSearch.h"

#include "marker_fixture.h"

#include <random>

namespace redox {
namespace {

using namespace redox::testing;

TEST(MarkerSearch, NearestPlottedPoint)
{
    struct Case {
        const char *name;
        std::vector<std::pair<double, double>> points; // mV, uA
        int x, y;
        std::int32_t index;
    };
    // In the fourth case (20, 50) and (40, 50) are both 10 px from the click at (30, 50), so index
    // 1, the first of them, wins. The click at (500, -40) lies far outside the plot, yet the point
    // at 190 mV is still the nearer one.
    const std::vector<Case> cases = {
        {"plain nearest", {{10, 20}, {50, 50}, {90, 20}}, 48, 52, 1},
        {"equal distance goes to the earlier point", {{10, 50}, {30, 50}}, 20, 50, 0},
        {"same place twice: the earlier point", {{40, 40}, {40, 40}, {40, 40}}, 0, 0, 0},
        {"of three equal distances the first", {{100, 0}, {20, 50}, {40, 50}, {20, 50}}, 30, 50, 1},
        {"later point strictly nearer", {{10, 50}, {29, 50}}, 20, 50, 1},
        {"click outside the plot", {{10, 50}, {190, 50}}, 500, -40, 1},
    };
    for (const Case &c : cases) {
        const DataSet data = dataAt(c.points);
        const NearestPointResult r =
            NearestPoint(data, data.PointCount, microampPlot().graph, 100, c.x, c.y);
        EXPECT_EQ(r.index, c.index) << c.name;
    }
}

TEST(MarkerSearch, SearchesTheSmoothedCurveNotTheStoredCurrents)
{
    // With damping 0.5 the plotted currents are 0, 50 and 75 uA. A click on
    // the stored place of the middle point (20 mV, 100 uA) is nearer to where
    // the third point is drawn.
    const DataSet data = dataAt({{10, 0}, {20, 100}, {30, 100}});
    // The middle point is drawn at (20, 50), 50 px below the click, while the third is drawn at
    // (30, 25), only sqrt(10*10 + 25*25), about 27 px, away.
    const NearestPointResult r =
        NearestPoint(data, data.PointCount, microampPlot(0.5).graph, 100, 20, 0);
    EXPECT_EQ(r.index, 2);
    EXPECT_DOUBLE_EQ(r.smoothedCurrent, 75e-6);
}

TEST(MarkerSearch, OnlyCountedPointsTakePart)
{
    DataSet data = dataAt({{10, 50}, {100, 50}});
    data.PointCount = 1; // the slot after the last finished point is not a point
    EXPECT_EQ(NearestPoint(data, data.PointCount, microampPlot().graph, 100, 100, 50).index, 0);
    // A count of 0 leaves no candidate, which the search reports as index -1.
    EXPECT_EQ(NearestPoint(data, 0, microampPlot().graph, 100, 100, 50).index, -1);
    EXPECT_EQ(NearestPoint(data, 5, microampPlot().graph, 100, 100, 50).index, 1)
        << "a count beyond the stored points is clipped";
}

TEST(MarkerSearch, AgreesWithABruteForceSearchOnARandomCurve)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> mv(0, 200), ua(0, 100);
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 2000; ++k)
        points.push_back({std::round(mv(random)), std::round(ua(random))});
    const DataSet data = dataAt(points);
    const PlotContext plot = microampPlot(0.3);
    for (int click = 0; click < 50; ++click) {
        const int x = int(mv(random)), y = int(ua(random));
        double best = 1e300, s = 0;
        std::int32_t expected = -1;
        for (std::size_t k = 0; k < points.size(); ++k) {
            // Repeats the plot's damping. The first point keeps its own current, and each later
            // one mixes the previous smoothed value, weighted 0.3, with its own current, weighted
            // 0.7.
            s = k == 0 ? data.Points[0].Current : s * 0.3 + data.Points[k].Current * (1 - 0.3);
            const double dx = x - data.Points[k].Potential * 1000;
            const double dy = s * 1e6 - (100 - y);
            // The strict comparison keeps the earliest of equally near points, just as
            // NearestPoint does.
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                expected = std::int32_t(k);
            }
        }
        EXPECT_EQ(NearestPoint(data, data.PointCount, plot.graph, 100, x, y).index, expected);
    }
}

} // namespace
} // namespace redox
