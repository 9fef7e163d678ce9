#include "electrochem/RandlesSevcik.h"
#include "electrochem/RedoxCell.h"
#include "raw_peak.h"
#include "simulated_bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace redox;
using redox::test::PeakPotential;

namespace
{

struct Voltammogram {
    double anodicPeak = 0, anodicPotential = 0;
    double cathodicPeak = 0, cathodicPotential = 0;
};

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
Voltammogram Measure(double sweepSpeed, const electrochem::RedoxParameters &cell,
                     const QString &currentLimit)
{
    test::SimulatedBench bench(0);
    // Half a count of converter noise, as on real boards, dithers the
    // quantisation away in the average of a point's readings.
    bench.system.setNoise(0.5);
    bench.system.setCell(std::make_unique<electrochem::RedoxCell>(cell));
    bench.setSweep(sweepSpeed, {"100", "100", "100", "700", "-" + currentLimit, currentLimit, 2});
    bench.runToEnd(100000, true);
    return PeaksOf(bench.data);
}

electrochem::RedoxParameters ReversibleCouple()
{
    electrochem::RedoxParameters p;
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
    const electrochem::RedoxParameters cell = ReversibleCouple();
    // The current axis, and with it the instrument's range, holds the
    // current right after each step as well as the peak: without double layer
    // and resistance that current is several times the point's average, and
    // a range that clipped it would lower and delay the peak.
    for (auto [speed, limit] : {std::pair{0.01, "7"}, std::pair{0.1, "50"}}) {
        SCOPED_TRACE(speed);
        const Voltammogram v = Measure(speed, cell, QString::fromLatin1(limit));
        const double expected = electrochem::RandlesSevcikPeak(cell, 1e-6, 1e-5, speed);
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
    const electrochem::RedoxParameters cell = ReversibleCouple();
    const Voltammogram slow = Measure(0.1, cell, "200");
    const Voltammogram fast = Measure(1.0, cell, "200");
    EXPECT_NEAR(fast.anodicPeak / slow.anodicPeak / std::sqrt(10.0), 1.0, 0.05);
}
