#include "electrochem/Constants.h"
#include "electrochem/Nernst.h"
#include "electrochem/RandlesSevcik.h"
#include "electrochem/RedoxCell.h"
#include "electrochem/Staircase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace redox::electrochem
{
namespace
{

using test::FindPeaks;
using test::Staircase;

// A couple in the textbook conditions: 1 mM, 1e-5 cm2/s, 0.0707 cm2, 25 C,
// no double layer and no resistance, only the reduced form present.
RedoxParameters Textbook(double k0 = 1)
{
    RedoxParameters p;
    p.rateConstant = k0;
    p.diffusionOx = p.diffusionRed = 1e-5;
    p.concentrationOx = 0;
    p.concentrationRed = 1e-6;
    p.doubleLayer = 0;
    p.resistance = 0;
    return p;
}

TEST(RedoxCell, ReversibleCoupleMatchesRandlesSevcikAndPeakSeparation)
{
    for (double speed : {0.01, 0.1}) {
        SCOPED_TRACE(speed);
        const RedoxParameters p = Textbook();
        RedoxCell cell(p);
        Staircase sweep;
        sweep.speed = speed;
        const auto peaks = FindPeaks(sweep.run(cell));
        const double expected = RandlesSevcikPeak(p, 1e-6, 1e-5, speed);
        EXPECT_NEAR(peaks.anodic.current / expected, 1, 0.015);
        const double separation = peaks.anodic.potential - peaks.cathodic.potential;
        EXPECT_GE(separation, 0.056 - 1e-9);
        EXPECT_LE(separation, 0.060 + 1e-9);
        // The midpoint of the peaks is the formal potential.
        EXPECT_NEAR(0.5 * (peaks.anodic.potential + peaks.cathodic.potential), 0.4, 0.0015);
    }
}

TEST(RedoxCell, PeakGrowsWithTheSquareRootOfSweepSpeed)
{
    double peak[2];
    const double speeds[2] = {0.1, 1.0};
    for (int i = 0; i < 2; ++i) {
        RedoxCell cell(Textbook());
        Staircase sweep;
        sweep.speed = speeds[i];
        peak[i] = FindPeaks(sweep.run(cell)).anodic.current;
    }
    EXPECT_NEAR(peak[1] / peak[0] / std::sqrt(10.0), 1, 0.05);
}

TEST(RedoxCell, KineticsShowInPeakSeparationAndIrreversiblePeak)
{
    // Nicholson's rate parameter psi = k0 / sqrt(pi D f v) sets the peak
    // separation of a quasi-reversible couple (alpha 0.5, 25 C).
    const double f = NernstFactor(Textbook());
    const double speed = 0.1;
    struct Case {
        double psi;
        double separation; // V
        double tolerance;
    };
    for (const Case &c : {Case{1, 0.084, 0.004}, Case{0.5, 0.105, 0.004}}) {
        SCOPED_TRACE(c.psi);
        RedoxCell cell(Textbook(c.psi * std::sqrt(std::numbers::pi * 1e-5 * f * speed)));
        const auto peaks = FindPeaks(Staircase{}.run(cell));
        EXPECT_NEAR(peaks.anodic.potential - peaks.cathodic.potential, c.separation, c.tolerance);
    }

    // Irreversible oxidation: ip = 0.4958 n F A C sqrt(D (1 - alpha) f v) at
    // E0' + [0.780 + ln(sqrt(D b) / k0)] / b', b = (1 - alpha) f v, b' = (1 - alpha) f.
    RedoxParameters p = Textbook(1e-6);
    p.formalPotential = 0;
    RedoxCell cell(p);
    const auto peaks = FindPeaks(Staircase{}.run(cell));
    const double b = 0.5 * f * speed;
    EXPECT_NEAR(peaks.anodic.current / (0.4958 * kFaraday * p.area * 1e-6 * std::sqrt(1e-5 * b)), 1,
                0.01);
    EXPECT_NEAR(peaks.anodic.potential, (0.780 + std::log(std::sqrt(1e-5 * b) / 1e-6)) / (0.5 * f),
                0.002);
    EXPECT_GT(peaks.cathodic.current, -0.01 * peaks.anodic.current); // nothing comes back
}

TEST(RedoxCell, EachFormDiffusesWithItsOwnCoefficientAndElectronCount)
{
    struct Case {
        double dOx, dRed, electrons;
        double anodicPeakPotential; // E1/2 + 28.5 mV / n, E1/2 = E0' + ln(sqrt(Dred/Dox)) / f
    };
    const double rtf = 8.314462618 * 298.15 / kFaraday;
    const std::vector<Case> cases = {
        {0.5e-5, 2e-5, 1, 0.4 + rtf * std::log(2.0) + 0.0285},
        {2e-5, 0.5e-5, 1, 0.4 - rtf * std::log(2.0) + 0.0285},
        {1e-5, 1e-5, 2, 0.4 + 0.0285 / 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dOx / c.dRed);
        RedoxParameters p = Textbook();
        p.diffusionOx = c.dOx;
        p.diffusionRed = c.dRed;
        p.electrons = c.electrons;
        RedoxCell cell(p);
        const auto peaks = FindPeaks(Staircase{}.run(cell));
        // The reduced form is consumed on the way out, so its coefficient counts.
        EXPECT_NEAR(peaks.anodic.current / RandlesSevcikPeak(p, 1e-6, c.dRed, 0.1), 1, 0.015);
        EXPECT_NEAR(peaks.anodic.potential, c.anodicPeakPotential, 0.0015);
    }
}

TEST(RedoxCell, StepToFarCathodicPotentialGivesCottrellCurrent)
{
    // From the tenth reading on, whatever the spacing of the readings.
    for (double spacing : {1e-6, 4e-5}) {
        SCOPED_TRACE(spacing);
        RedoxParameters p = Textbook();
        p.concentrationOx = 1e-6;
        p.concentrationRed = 0;
        RedoxCell cell(p);
        cell.applyPotential(0, cell.restPotential());
        cell.setConnected(0, true);
        // At rest the electrode is far on the oxidised side: next to nothing flows.
        for (double t = 1e-3; t < 0.5; t += 1e-3)
            EXPECT_NEAR(cell.current(t), 0, 1e-9);
        const double step = 0.5;
        cell.applyPotential(step, p.formalPotential - 0.6);
        for (int reading = 1; reading * spacing <= 2; ++reading) {
            const double t = reading * spacing;
            const double cottrell =
                -kFaraday * p.area * 1e-6 * std::sqrt(p.diffusionOx / (std::numbers::pi * t));
            const double current = cell.current(step + t);
            if (reading >= 10)
                ASSERT_NEAR(current / cottrell, 1, 0.01) << "reading " << reading;
            if (reading > 1000)
                reading += reading / 100; // sparser later, as the decay flattens
        }
    }
}

TEST(RedoxCell, DoubleLayerAloneGivesTheExactExponentialStepResponse)
{
    RedoxParameters p;
    p.concentrationOx = p.concentrationRed = 0;
    p.resistance = 250;
    p.doubleLayer = 30e-6;
    RedoxCell cell(p);
    const double tau = 250 * 30e-6 * p.area;
    const double rest = cell.restPotential();
    cell.applyPotential(1, rest);
    cell.setConnected(1, true);
    EXPECT_EQ(cell.current(1.5), 0);

    cell.applyPotential(2, rest + 0.1);
    for (double dt = 1e-7; dt < 0.5 * tau; dt *= 1.37)
        ASSERT_NEAR(cell.current(2 + dt), 0.1 / 250 * std::exp(-dt / tau), 1e-12) << dt;
    // A second step before the first has settled starts from where the
    // interface had got to.
    const double at = 2 + 0.5 * tau;
    const double interface = rest + 0.1 * (1 - std::exp(-0.5));
    cell.applyPotential(at, rest - 0.05);
    for (double dt = 1e-6; dt < 10 * tau; dt *= 1.5)
        ASSERT_NEAR(cell.current(at + dt), (rest - 0.05 - interface) / 250 * std::exp(-dt / tau),
                    1e-12)
            << dt;
}

TEST(RedoxCell, RefiningTheGridsChangesThePeakByLessThanATenthOfAPercent)
{
    // The default cell too, where resistance and double layer shape the peak.
    for (bool textbook : {true, false}) {
        SCOPED_TRACE(textbook);
        const RedoxParameters p = textbook ? Textbook() : RedoxParameters{};
        RedoxNumerics fine;
        fine.firstStep /= 10;
        fine.stepGrowth = 1.1;
        fine.kernelSpacing = 0.25;
        fine.shortestLag /= 10;
        fine.memory *= 10;
        RedoxCell coarseCell(p), fineCell(p, fine);
        Staircase sweep;
        sweep.start = 0;
        sweep.vertex = 0.8;
        const double coarse = FindPeaks(sweep.run(coarseCell)).anodic.current;
        const double refined = FindPeaks(sweep.run(fineCell)).anodic.current;
        EXPECT_NEAR(coarse / refined, 1, 0.001);
    }
}

TEST(RedoxCell, OpenCircuitShowsTheRestPotentialAndNoCurrent)
{
    const double rtf = 8.314462618 * 298.15 / kFaraday;
    struct Case {
        double ox, red; // mM
        double rest;    // V
    };
    const std::vector<Case> cases = {
        {0, 1, 0.4 - RedoxCell::kRestLimit}, {1, 0, 0.4 + RedoxCell::kRestLimit},     {1, 1, 0.4},
        {1, 10, 0.4 - rtf * std::log(10.0)}, {1e-12, 1, 0.4 - RedoxCell::kRestLimit}, {0, 0, 0.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ox);
        SCOPED_TRACE(c.red);
        RedoxParameters p;
        p.concentrationOx = c.ox * 1e-6;
        p.concentrationRed = c.red * 1e-6;
        RedoxCell cell(p);
        EXPECT_NEAR(cell.openCircuitPotential(0), c.rest, 1e-12);
        EXPECT_EQ(cell.current(1), 0);
        cell.applyPotential(1, 0.9);
        cell.setConnected(1, true);
        EXPECT_NE(cell.current(1 + 1e-5), 0);
        cell.setConnected(2, false);
        EXPECT_EQ(cell.current(2.5), 0);
        EXPECT_NEAR(cell.openCircuitPotential(3), c.rest, 1e-12);
    }
}

TEST(RedoxCell, ReadingsTakenBeforeAStepDoNotChangeWhatFollows)
{
    // One cell is read densely, right up to each step; the other only once
    // per step. Both see the same steps and must answer alike.
    RedoxCell dense(RedoxParameters{}), sparse(RedoxParameters{});
    for (RedoxCell *cell : {&dense, &sparse}) {
        cell->applyPotential(0, 0.2);
        cell->setConnected(0, true);
    }
    double t = 0;
    for (int k = 1; k <= 300; ++k) {
        const double stepAt = k * 0.01 + 1e-6 * (k % 7);
        const double probe = stepAt - 0.004;
        for (; t + 3.7e-5 < probe; t += 3.7e-5)
            dense.current(t + 3.7e-5);
        const double expected = sparse.current(probe);
        ASSERT_NEAR(dense.current(probe), expected, 1e-9 * std::abs(expected) + 1e-15) << k;
        for (t = probe; t + 3.7e-5 < stepAt; t += 3.7e-5)
            dense.current(t + 3.7e-5);
        for (RedoxCell *cell : {&dense, &sparse})
            cell->applyPotential(stepAt, 0.2 + 0.002 * k);
    }
}

TEST(RedoxCell, ALongRestRestoresTheBulk)
{
    Staircase sweep;
    RedoxCell cell(Textbook());
    const double first = FindPeaks(sweep.run(cell)).anodic.current;
    // Still solution forgets slowly: what the sweep left behind is gone to
    // a few tenths of a percent after ten hours.
    cell.setConnected(20, false);
    sweep.t0 = 20 + 36000;
    const double again = FindPeaks(sweep.run(cell)).anodic.current;
    EXPECT_NEAR(again / first, 1, 0.01);
}

TEST(RedoxCell, StaysFiniteWhateverThePotentialOrParameters)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<RedoxParameters> cells;
    cells.push_back(RedoxParameters{});
    cells.push_back(Textbook());
    for (double k0 : {0.0, 1e-300, 1e300, inf, nan, -1.0}) {
        RedoxParameters p;
        p.rateConstant = k0;
        cells.push_back(p);
    }
    for (double x : {0.0, -1.0, 1e-300, 1e300, inf, nan}) {
        RedoxParameters p;
        p.electrons = p.diffusionOx = p.area = p.temperature = x;
        p.transferCoefficient = x;
        p.concentrationOx = x;
        p.resistance = p.doubleLayer = x;
        cells.push_back(p);
    }
    for (const RedoxParameters &p : cells) {
        RedoxCell cell(p);
        double t = 0;
        cell.setConnected(t, true);
        for (double e : {0.0, 1e6, -1e6, nan, inf, -inf, 0.4, 1e-3}) {
            cell.applyPotential(t, e);
            for (int i = 0; i < 50; ++i) {
                t += 1e-5 * (1 + i);
                const double current = cell.current(t);
                ASSERT_TRUE(std::isfinite(current)) << e << " at " << t;
            }
            ASSERT_TRUE(std::isfinite(cell.openCircuitPotential(t)));
        }
    }
}

} // namespace
} // namespace redox::electrochem
