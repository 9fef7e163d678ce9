#include "analysis/CyclePeaks.h"
#include "instrument/redox_Staircase.h"
#include "instrument/sim/redox/RedoxCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace redox
{
namespace
{

std::vector<DataPoint> Voltammogram(const sim::RedoxParameters &p, double speed,
                                    double vertex = 1.0)
{
    sim::RedoxCell cell(p);
    sim::test::Staircase sweep;
    sweep.start = -0.1;
    sweep.vertex = vertex;
    sweep.speed = speed;
    std::vector<DataPoint> points;
    for (const sim::test::StaircasePoint &x : sweep.run(cell))
        points.push_back({x.potential, x.current});
    return points;
}

// How a peak potential is read by hand: the vertex of a least-squares
// parabola through the raw currents within ten points of the extreme one.
double RawParabolaPeak(const std::vector<DataPoint> &points, int sign)
{
    const auto top = std::max_element(points.begin(), points.end(), [&](auto &a, auto &b) {
        return sign * a.Current < sign * b.Current;
    });
    const long k = top - points.begin();
    double sx = 0, sx2 = 0, sx3 = 0, sx4 = 0, sy = 0, sxy = 0, sx2y = 0, n = 0;
    for (long j = std::max(0L, k - 10); j <= std::min(long(points.size()) - 1, k + 10); ++j) {
        const double x = points[std::size_t(j)].Potential - top->Potential;
        const double y = points[std::size_t(j)].Current;
        n += 1, sx += x, sx2 += x * x, sx3 += x * x * x, sx4 += x * x * x * x;
        sy += y, sxy += x * y, sx2y += x * x * y;
    }
    // Solve the 3x3 normal equations by elimination.
    double a[3][4] = {{n, sx, sx2, sy}, {sx, sx2, sx3, sxy}, {sx2, sx3, sx4, sx2y}};
    for (int i = 0; i < 3; ++i)
        for (int r = i + 1; r < 3; ++r) {
            const double f = a[r][i] / a[i][i];
            for (int c = i; c < 4; ++c)
                a[r][c] -= f * a[i][c];
        }
    const double c2 = a[2][3] / a[2][2];
    const double c1 = (a[1][3] - a[1][2] * c2) / a[1][1];
    return top->Potential - c1 / (2 * c2);
}

TEST(PeaksPerCycle, ReversibleCoupleGivesFormalPotentialSeparationAndUnitRatio)
{
    sim::RedoxParameters p; // the simulator's default couple ...
    p.doubleLayer = 0;      // ... without the double layer and the resistance
    p.resistance = 0;
    // Turns close to the wave and far past it: the reverse peak is read by
    // Nicholson's equation in the one case and on the extrapolated decay in
    // the other.
    struct Case {
        double speed;
        double vertex;
    };
    for (const Case &k :
         {Case{0.02, 1.0}, Case{0.1, 1.0}, Case{0.5, 1.0}, Case{0.1, 0.6}, Case{0.1, 0.75}}) {
        SCOPED_TRACE(testing::Message() << k.speed << " V/s to " << k.vertex << " V");
        const double speed = k.speed;
        const std::vector<DataPoint> points = Voltammogram(p, speed, k.vertex);
        const std::vector<std::uint8_t> cycles(points.size(), 1);
        const std::vector<CyclePeaks> peaks = PeaksPerCycle(points, cycles);
        ASSERT_EQ(peaks.size(), 1u);
        const CyclePeaks &c = peaks[0];
        ASSERT_TRUE(c.anodic && c.cathodic);
        EXPECT_TRUE(c.anodicFirst);
        const double byHand = RawParabolaPeak(points, +1) - RawParabolaPeak(points, -1);
        EXPECT_NEAR(c.separation, byHand, 0.002);
        EXPECT_NEAR(c.halfWave, p.formalPotential, 0.001);
        EXPECT_NEAR(c.ratio, 1.0, 0.03);
        // The forward peak stands on a flat foot: Randles-Sevcik holds.
        EXPECT_NEAR(c.anodic->height() /
                        sim::RandlesSevcikPeak(p, p.concentrationRed, p.diffusionRed, speed),
                    1, 0.02);
    }
}

TEST(PeaksPerCycle, DoubleLayerChargingDoesNotShiftTheResults)
{
    sim::RedoxParameters p; // with the default double layer and resistance
    const std::vector<DataPoint> points = Voltammogram(p, 0.1);
    const std::vector<std::uint8_t> cycles(points.size(), 1);
    const std::vector<CyclePeaks> peaks = PeaksPerCycle(points, cycles);
    ASSERT_EQ(peaks.size(), 1u);
    ASSERT_TRUE(peaks[0].anodic && peaks[0].cathodic);
    EXPECT_NEAR(peaks[0].halfWave, p.formalPotential, 0.002);
    EXPECT_NEAR(peaks[0].ratio, 1.0, 0.05);
}

TEST(PeaksPerCycle, AConverterZeroOffsetChangesNothing)
{
    // An uncalibrated zero adds the same current on both sweep directions,
    // unlike the charging current, which changes sign at the turn.
    sim::RedoxParameters p;
    p.doubleLayer = 0;
    p.resistance = 0;
    for (double vertex : {0.6, 1.0}) {
        SCOPED_TRACE(vertex);
        std::vector<DataPoint> points = Voltammogram(p, 0.1, vertex);
        const std::vector<std::uint8_t> cycles(points.size(), 1);
        const CyclePeaks clean = PeaksPerCycle(points, cycles)[0];
        for (DataPoint &x : points)
            x.Current += 3e-6;
        const CyclePeaks offset = PeaksPerCycle(points, cycles)[0];
        EXPECT_NEAR(offset.ratio, clean.ratio, 0.005);
        EXPECT_NEAR(offset.halfWave, clean.halfWave, 0.0002);
        EXPECT_NEAR(offset.separation, clean.separation, 0.0004);
    }
}

TEST(PeaksPerCycle, EachCycleIsReadOnItsOwn)
{
    sim::RedoxParameters p;
    p.doubleLayer = 0;
    p.resistance = 0;
    const std::vector<DataPoint> one = Voltammogram(p, 0.1);
    std::vector<DataPoint> points = one;
    std::vector<std::uint8_t> cycles(one.size(), 1);
    // A second cycle from a fresh electrode at half the concentration.
    p.concentrationRed *= 0.5;
    const std::vector<DataPoint> two = Voltammogram(p, 0.1);
    points.insert(points.end(), two.begin(), two.end());
    cycles.resize(points.size(), 2);
    const std::vector<CyclePeaks> peaks = PeaksPerCycle(points, cycles);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_EQ(peaks[0].cycle, 1);
    EXPECT_EQ(peaks[1].cycle, 2);
    ASSERT_TRUE(peaks[0].anodic && peaks[1].anodic);
    EXPECT_NEAR(peaks[1].anodic->height() / peaks[0].anodic->height(), 0.5, 0.01);
    EXPECT_NEAR(peaks[1].separation, peaks[0].separation, 0.001);
}

} // namespace
} // namespace redox
