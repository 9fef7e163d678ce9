#include "SemiIntegralReference.h"
#include "Staircase.h"
#include "Voltammogram.h"
#include "electrochem/CellKinds.h"
#include "electrochem/Constants.h"
#include "electrochem/RedoxCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace redox::electrochem
{
namespace
{

constexpr double kF = kFaraday / (kGasConstant * 298.15); // 1/V

CellTexts Ec(double electrons, double rate, double equilibrium)
{
    CellTexts t;
    t.cell = QStringLiteral("EC");
    t.redox.electrons = QString::number(electrons);
    t.redox.rateConstant = QStringLiteral("1000"); // reversible transfer
    t.redox.doubleLayer = QStringLiteral("0");
    t.redox.resistance = QStringLiteral("0");
    t.chemicalRate = QString::number(rate);
    t.equilibrium = QString::number(equilibrium);
    return t;
}

// Kinetic zone (kf RT/(nFv) >> 1): the product goes as fast as it is made,
// so the wave comes earlier than the couple's, at
//   Ep = E0 + RT/(nF) (0.780 - ln(kf RT/(nF v)) / 2)
// (Nicholson and Shain 1964, mirrored for an oxidation), moving 59.2/(2n) mV
// later per decade of speed.
TEST(FollowUp, KineticZonePeakMovesThirtyOverNMillivoltsPerDecade)
{
    const double kf = 1e5;
    for (double n : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "n " << n);
        std::vector<double> peaks;
        for (double speed : {0.1, 1.0, 10.0}) {
            auto cell = MakeCell(Ec(n, kf, 0));
            test::Staircase s;
            s.start = 0.1;
            s.vertex = 0.6;
            s.speed = speed;
            s.spacing = 0.001 / speed / 10;
            const double ep = test::Peak(test::Split(s.run(*cell)).forward, 1).potential;
            const double lambda = kf / (n * kF * speed);
            EXPECT_NEAR(ep, 0.4 + (0.780 - 0.5 * std::log(lambda)) / (n * kF), 0.003) << speed;
            peaks.push_back(ep);
        }
        const double perDecade = std::log(10.0) / (2 * n * kF);
        EXPECT_NEAR(peaks[1] - peaks[0], perDecade, 0.002);
        EXPECT_NEAR(peaks[2] - peaks[1], perDecade, 0.002);
    }
}

// Diffusion zone: part of the product decays before the sweep returns, and the
// reverse peak, read from the forward current continued at the turning
// potential, shrinks with k tau (tau: from E0 to the turn). The simulator
// against the integral equations of the same case.
TEST(FollowUp, DiffusionZoneReversePeakFollowsTheWorkingCurve)
{
    const double speed = 0.1, from = 0.1, turn = 0.6, e0 = 0.4;
    const double half = (turn - from) / speed;
    // The reverse peak measured above the current that would have flowed
    // had the potential stayed at the turn.
    auto ratio = [&](const std::vector<double> &sweep, const std::vector<double> &held,
                     std::size_t turnIndex) {
        double forward = 0, reverse = 0;
        for (std::size_t k = 0; k < sweep.size(); ++k) {
            if (k <= turnIndex)
                forward = std::max(forward, sweep[k]);
            else
                reverse = std::max(reverse, held[k] - sweep[k]);
        }
        return reverse / forward;
    };
    for (double k : {0.0, 0.1, 0.5, 1.0}) {
        SCOPED_TRACE(testing::Message() << "k " << k);
        const int steps = 8000;
        const double h = 2 * half / steps;
        auto potential = [&](double t, bool hold) {
            return t <= half || hold ? from + speed * std::min(t, half) : turn - speed * (t - half);
        };
        const std::vector<double> sweep = test::FollowUpFlux(
            [&](double t) { return std::exp(kF * (potential(t, false) - e0)); }, 2 * half, k, steps);
        const std::vector<double> held = test::FollowUpFlux(
            [&](double t) { return std::exp(kF * (potential(t, true) - e0)); }, 2 * half, k, steps);
        const double reference = ratio(sweep, held, std::size_t(half / h));
        if (k == 0) {
            // The reference itself: the reversible peak of Randles and Sevcik,
            // 0.4463 sqrt(F v / (R T)), and a reverse peak as high.
            const double top = *std::max_element(sweep.begin(), sweep.end());
            EXPECT_NEAR(top / (0.4463 * std::sqrt(kF * speed)), 1, 0.003);
            EXPECT_NEAR(reference, 1, 0.01);
        }

        std::vector<double> e;
        for (int i = 0; i <= 500; ++i)
            e.push_back(from + 0.001 * i);
        std::vector<double> heldE = e;
        for (int i = 499; i >= 0; --i) {
            e.push_back(from + 0.001 * i);
            heldE.push_back(turn);
        }
        auto run = [&](const std::vector<double> &potentials) {
            auto cell = MakeCell(Ec(1, k, 0));
            std::vector<double> currents;
            for (const test::StaircasePoint &p :
                 test::RunStaircase(*cell, potentials, 0.001 / speed, 0.001 / speed / 20))
                currents.push_back(p.current);
            return currents;
        };
        const double simulated = ratio(run(e), run(heldE), 500);
        EXPECT_NEAR(simulated / reference, 1, 0.03) << simulated << " against " << reference;
    }
}

// A fast equilibrium after the transfer holds O at 1/(1+K) of what it would
// be: the couple's own wave, RT/(nF) ln(1+K) earlier.
TEST(FollowUp, FastEquilibriumMovesTheWholeWave)
{
    for (double equilibrium : {1.0, 10.0}) {
        SCOPED_TRACE(equilibrium);
        auto cell = MakeCell(Ec(1, 1e7, equilibrium));
        RedoxParameters p;
        p.rateConstant = 1000;
        p.doubleLayer = 0;
        p.resistance = 0;
        p.formalPotential = 0.4 - std::log(1 + equilibrium) / kF;
        RedoxCell reference(p);
        test::Staircase s;
        s.start = 0.0;
        s.vertex = 0.7;
        const test::Branches a = test::Split(s.run(reference)), b = test::Split(s.run(*cell));
        EXPECT_NEAR(test::Peak(b.forward, 1).potential, test::Peak(a.forward, 1).potential, 0.001);
        EXPECT_NEAR(test::Peak(b.reverse, -1).potential, test::Peak(a.reverse, -1).potential,
                    0.001);
        EXPECT_NEAR(test::Peak(b.forward, 1).current / test::Peak(a.forward, 1).current, 1, 0.01);
        EXPECT_NEAR(test::Peak(b.reverse, -1).current / test::Peak(a.reverse, -1).current, 1,
                    0.01);
    }
}

} // namespace
} // namespace redox::electrochem
