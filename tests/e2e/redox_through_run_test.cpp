#include "instrument/sim/redox/RedoxCell.h"
#include "simulated_bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace redox;

namespace {

struct Voltammogram {
    double anodicPeak = 0, anodicPotential = 0;
    double cathodicPeak = 0, cathodicPotential = 0;
};

// The vertex of a least-squares parabola through the points within ten steps
// of the largest one: a reversible peak is flat to within a converter count
// over several millivolts, so the single largest point wanders; the fit is
// how a peak potential is read off a measured curve.
double PeakPotential(const DataSet &data, int top, int from, int to)
{
    double s[5] = {}, t[3] = {};
    const double e0 = data.Points[static_cast<size_t>(top)].Potential;
    for (int i = std::max(from, top - 10); i <= std::min(to, top + 10); ++i) {
        const double x = data.Points[static_cast<size_t>(i)].Potential - e0;
        const double y = data.Points[static_cast<size_t>(i)].Current;
        double xn = 1;
        for (int k = 0; k < 5; ++k) {
            s[k] += xn;
            if (k < 3)
                t[k] += xn * y;
            xn *= x;
        }
    }
    // Normal equations for y = a + b x + c x^2, solved by Cramer's rule.
    const double m[3][3] = {{s[0], s[1], s[2]}, {s[1], s[2], s[3]}, {s[2], s[3], s[4]}};
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double mb[3][3], mc[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            mb[r][c] = c == 1 ? t[r] : m[r][c];
            mc[r][c] = c == 2 ? t[r] : m[r][c];
        }
    const double d = det(m);
    return e0 - det(mb) / d / (2 * det(mc) / d);
}

Voltammogram PeaksOf(const DataSet &data)
{
    // The forward leg rises to the upper vertex; the reverse leg comes back.
    int turn = 0;
    for (int i = 1; i < data.PointCount; ++i)
        if (data.Points[static_cast<size_t>(i)].Potential <
            data.Points[static_cast<size_t>(i - 1)].Potential) {
            turn = i;
            break;
        }
    int anodic = 0, cathodic = turn;
    for (int i = 0; i < turn; ++i)
        if (data.Points[static_cast<size_t>(i)].Current >
            data.Points[static_cast<size_t>(anodic)].Current)
            anodic = i;
    for (int i = turn; i < data.PointCount; ++i)
        if (data.Points[static_cast<size_t>(i)].Current <
            data.Points[static_cast<size_t>(cathodic)].Current)
            cathodic = i;
    Voltammogram v;
    v.anodicPeak = data.Points[static_cast<size_t>(anodic)].Current;
    v.cathodicPeak = data.Points[static_cast<size_t>(cathodic)].Current;
    v.anodicPotential = PeakPotential(data, anodic, 0, turn - 1);
    v.cathodicPotential = PeakPotential(data, cathodic, turn, data.PointCount - 1);
    return v;
}

// A textbook reversible couple measured by the program's own run on ideal
// simulated boards: 100 mV to 700 mV and back, 1 mV steps.
Voltammogram Measure(double sweepSpeed, const sim::RedoxParameters &cell, const QString &currentLimit)
{
    test::SimulatedBench bench(0);
    // Half a count of converter noise, as on real boards, dithers the
    // quantisation away in the average of a point's readings.
    bench.system.setNoise(0.5);
    bench.system.setCell(std::make_unique<sim::RedoxCell>(cell));
    bench.setSweep(sweepSpeed, {"100", "100", "100", "700", "-" + currentLimit, currentLimit, 2});
    bench.runToEnd(100000, true);
    return PeaksOf(bench.data);
}

sim::RedoxParameters ReversibleCouple()
{
    sim::RedoxParameters p;
    p.rateConstant = 1;
    p.diffusionOx = p.diffusionRed = 1e-5;
    p.concentrationOx = 0;
    p.concentrationRed = 1e-6; // 1 mM of the reduced form: oxidation first
    p.area = 0.0707;
    p.doubleLayer = 0;
    p.resistance = 0;
    return p;
}

} // namespace

TEST(RedoxThroughRun, ReversiblePeakFollowsRandlesSevcikAndPeaksSeparateByFiftyEightMillivolts)
{
    const sim::RedoxParameters cell = ReversibleCouple();
    // The current axis, and with it the instrument's range, holds the
    // current right after each step as well as the peak: without double layer
    // and resistance that current is several times the point's average, and
    // a range that clipped it would lower and delay the peak.
    for (auto [speed, limit] : {std::pair{0.01, "7"}, std::pair{0.1, "50"}}) {
        SCOPED_TRACE(speed);
        const Voltammogram v = Measure(speed, cell, QString::fromLatin1(limit));
        const double expected = sim::RandlesSevcikPeak(cell, 1e-6, 1e-5, speed);
        EXPECT_NEAR(v.anodicPeak / expected, 1.0, 0.015);
        EXPECT_LT(v.cathodicPeak, 0) << "reduction current is negative";
        const double separation = (v.anodicPotential - v.cathodicPotential) * 1000;
        EXPECT_GE(separation, 56);
        EXPECT_LE(separation, 60);
        EXPECT_NEAR((v.anodicPotential + v.cathodicPotential) / 2, 0.4, 0.0015);
    }
}

TEST(RedoxThroughRun, FastSweepPeakGrowsWithTheSquareRootOfTheSweepSpeed)
{
    // At 1000 mV/s a point holds about thirteen readings; only the growth
    // with the sweep speed is pinned there.
    const sim::RedoxParameters cell = ReversibleCouple();
    const Voltammogram slow = Measure(0.1, cell, "200");
    const Voltammogram fast = Measure(1.0, cell, "200");
    EXPECT_NEAR(fast.anodicPeak / slow.anodicPeak / std::sqrt(10.0), 1.0, 0.05);
}
