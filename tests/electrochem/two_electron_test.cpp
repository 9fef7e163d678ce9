#include "SemiIntegralReference.h"
#include "Staircase.h"
#include "Voltammogram.h"
#include "electrochem/CellKinds.h"
#include "electrochem/Constants.h"
#include "electrochem/RedoxCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace redox::electrochem
{
namespace
{

constexpr double kF = kFaraday / (kGasConstant * 298.15); // 1/V

CellTexts TwoElectrons(const char *kind, double first, double second)
{
    CellTexts t;
    t.cell = QLatin1String(kind);
    t.redox.formalPotential = QString::number(first * 1e3);
    t.secondPotential = QString::number(second * 1e3);
    t.redox.rateConstant = QStringLiteral("1000");
    t.secondRate = QStringLiteral("1000");
    t.redox.doubleLayer = QStringLiteral("0");
    t.redox.resistance = QStringLiteral("0");
    return t;
}

test::Staircase Sweep()
{
    test::Staircase s;
    s.start = 0.1;
    s.vertex = 0.7;
    s.spacing = 0.0005;
    return s;
}

// Two one-electron centres that know nothing of each other, both at E0, are
// R:I:O = 1 : 2 theta : theta^2, that is an EE pair with its formal
// potentials RT/F ln 2 below and above E0: the one-electron wave at E0, twice
// as high.
TEST(TwoElectrons, PairSplitByTwoRtOverFLnTwoIsTwoIndependentCouples)
{
    const double split = std::log(2.0) / kF;
    auto cell = MakeCell(TwoElectrons("EE", 0.4 - split, 0.4 + split));
    RedoxParameters p;
    p.rateConstant = 1000;
    p.doubleLayer = 0;
    p.resistance = 0;
    RedoxCell couple(p);
    const test::Staircase s = Sweep();
    const test::Branches one = test::Split(s.run(couple)), two = test::Split(s.run(*cell));
    for (double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        const auto &a = sign > 0 ? one.forward : one.reverse;
        const auto &b = sign > 0 ? two.forward : two.reverse;
        EXPECT_NEAR(test::Peak(b, sign).current / (2 * test::Peak(a, sign).current), 1, 0.01);
        EXPECT_NEAR(test::Peak(b, sign).potential, test::Peak(a, sign).potential, 0.001);
    }
}

// Both formal potentials equal: one wave, steeper than the independent pair's,
// whose peak follows from the Nernst equations alone (semi-integral of the
// electrons taken per molecule, (theta + 2 theta^2) / (1 + theta + theta^2)):
// 2.283 times the one-electron peak, 8.2 mV earlier, for a linear sweep. A
// staircase averaged over each step draws a steep wave's peak lower than the
// sweep does, so the height is compared with the one-electron couple's on
// the same staircase.
TEST(TwoElectrons, EqualFormalPotentialsGiveOneWave)
{
    auto cell = MakeCell(TwoElectrons("EE", 0.4, 0.4));
    const test::Staircase s = Sweep();
    const test::Branches b = test::Split(s.run(*cell));
    // One wave: the current rises to a single top and falls after it.
    const std::size_t top = std::size_t(
        std::max_element(b.forward.begin(), b.forward.end(),
                         [](const auto &x, const auto &y) { return x.current < y.current; }) -
        b.forward.begin());
    for (std::size_t k = 50; k < b.forward.size(); ++k) {
        if (k < top)
            EXPECT_GT(b.forward[k].current, b.forward[k - 1].current) << k;
        else if (k > top)
            EXPECT_LT(b.forward[k].current, b.forward[k - 1].current) << k;
    }

    const double duration = 0.6 / s.speed;
    const int steps = 6000;
    auto sweepPeak = [&](auto content) {
        const std::vector<double> j = test::ContentFlux(
            [&](double t) { return content(std::exp(kF * (s.start + s.speed * t - 0.4))); },
            duration, steps);
        const std::size_t n = std::size_t(std::max_element(j.begin(), j.end()) - j.begin());
        return test::StaircasePoint{s.start + s.speed * duration * double(n) / steps, j[n]};
    };
    const test::StaircasePoint two =
        sweepPeak([](double th) { return (th + 2 * th * th) / (1 + th + th * th); });
    const test::StaircasePoint one = sweepPeak([](double th) { return th / (1 + th); });

    RedoxParameters p;
    p.rateConstant = 1000;
    p.doubleLayer = 0;
    p.resistance = 0;
    RedoxCell couple(p);
    const test::StaircasePoint single = test::Peak(test::Split(s.run(couple)).forward, 1);
    const test::StaircasePoint peak = test::Peak(b.forward, 1);
    EXPECT_NEAR((peak.current / single.current) / (two.current / one.current), 1, 0.01);
    EXPECT_NEAR(peak.potential - single.potential, two.potential - one.potential, 0.001);
}

// ECE after a step past both couples: each R gives one electron at once and a
// second as its I turns into J and J comes back to the electrode. With every
// form diffusing alike,
//   i = F A C sqrt(D / (pi t)) (2 - exp(-k t)).
TEST(TwoElectrons, EceStepCurrentGrowsFromOneElectronToTwo)
{
    CellTexts t = TwoElectrons("ECE", 0.4, 0.2);
    t.chemicalRate = QStringLiteral("100");
    t.equilibrium = QStringLiteral("0");
    auto cell = MakeCell(t);
    cell->applyPotential(0, 1.0);
    cell->setConnected(0, true);
    for (double time : {1e-3, 1e-2, 0.1, 1.0}) {
        SCOPED_TRACE(time);
        const double cottrell =
            kFaraday * 0.0707 * 1e-6 * std::sqrt(2.4e-5 / (std::numbers::pi * time));
        EXPECT_NEAR(cell->current(time) / (cottrell * (2 - std::exp(-100 * time))), 1, 0.02);
    }
}

} // namespace
} // namespace redox::electrochem
