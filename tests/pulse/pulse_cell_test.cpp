#include "PulseRun.h"
#include "analysis/pulse/PulsePeak.h"
#include "analysis/pulse/ReversiblePulse.h"
#include "electrochem/Constants.h"
#include "electrochem/Nernst.h"
#include "electrochem/RedoxCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace redox
{
namespace
{

using electrochem::RedoxCell;
using electrochem::RedoxParameters;

// The simulated cell's couple with "Double layer=0" and no uncompensated
// resistance: the textbook reversible couple. Only the reduced form is in
// the bulk, so a rising scan oxidises it.
RedoxParameters Reversible(double resistance = 0)
{
    RedoxParameters p;
    p.doubleLayer = 0;
    p.resistance = resistance;
    return p;
}

// nFAC sqrt(D / (pi tp)) of the form in the bulk: the unit of the
// dimensionless pulse currents.
double PulseUnit(const RedoxParameters &p, double tp)
{
    const bool reduced = p.concentrationRed > 0;
    const double c = reduced ? p.concentrationRed : p.concentrationOx;
    const double d = reduced ? p.diffusionRed : p.diffusionOx;
    return p.electrons * electrochem::kFaraday * p.area * c *
           std::sqrt(d / (std::numbers::pi * tp));
}

RedoxParameters Oxidised()
{
    RedoxParameters p = Reversible();
    p.concentrationOx = 1e-6;
    p.concentrationRed = 0;
    return p;
}

TEST(PulseOnCell, DifferentialPulsePeakAndWidthOfAReversibleCouple)
{
    // 10 mV pulses of 50 ms every 0.5 s on 2 mV steps, 10 ms windows.
    struct Case {
        const char *name;
        RedoxParameters cell;
        DifferentialPulse wave;
    };
    for (const Case &c : {
             Case{"oxidation, rising", Reversible(), {0.15, 0.65, 0.002, 0.01, 0.05, 0.5, 0.01}},
             Case{"reduction, falling", Oxidised(), {0.65, 0.15, 0.002, -0.01, 0.05, 0.5, 0.01}},
         }) {
        SCOPED_TRACE(c.name);
        RedoxCell cell(c.cell);
        const auto run = test::RunPulses(cell, DescribeDifferentialPulse(c.wave), 0.001);
        EXPECT_FALSE(run.gaps);
        const auto peak = FindPulsePeak(run.potential, run.net, c.wave.initial, c.wave.final);
        ASSERT_TRUE(peak);
        // Equal diffusion coefficients: E1/2 is the formal potential.
        EXPECT_NEAR(peak->potential, DifferentialPulsePeakPotential(0.4, c.wave.amplitude), 0.001);
        EXPECT_NEAR(peak->width / DifferentialPulseWidth(electrochem::NernstFactor(c.cell)), 1,
                    0.03);
        // Pulses towards the wave's far side raise the current their way.
        EXPECT_GT(peak->current * c.wave.amplitude, 0);
    }
}

TEST(PulseOnCell, SquareWaveNetPeakOfAReversibleCouple)
{
    struct Case {
        const char *name;
        RedoxParameters cell;
        SquareWave wave;
        double published; // Delta psi_p for the step and amplitude; 0: none quoted
    };
    // Windows short against the half period, as the published values sample
    // the end of it; the second case's 10 % window is held to the theory
    // for its own windows.
    for (const Case &c : {
             // Osteryoung and O'Dea's value for n dEs = 10 mV, n Esw = 50 mV.
             Case{"10 mV steps, 50 mV, 25 Hz",
                  Reversible(),
                  {0.0, 0.8, 0.01, 0.05, 25, 0.0002},
                  0.928},
             Case{"5 mV steps, 25 mV, 100 Hz",
                  Reversible(),
                  {0.0, 0.8, 0.005, 0.025, 100, 0.0005},
                  0},
             Case{"reduction, falling", Oxidised(), {0.8, 0.0, 0.01, 0.05, 25, 0.0002}, 0.928},
         }) {
        SCOPED_TRACE(c.name);
        RedoxCell cell(c.cell);
        const PulseProgram program = DescribeSquareWave(c.wave);
        const auto run = test::RunPulses(cell, program, program.window / 4);
        EXPECT_FALSE(run.gaps);
        const auto peak = FindPulsePeak(run.potential, run.net, c.wave.initial, c.wave.final);
        ASSERT_TRUE(peak);
        EXPECT_NEAR(peak->potential, 0.4, 0.001);

        const double unit = PulseUnit(c.cell, 0.5 / c.wave.frequency);
        const double measured = std::abs(peak->current) / unit;
        if (c.published > 0)
            EXPECT_NEAR(measured / c.published, 1, 0.03);
        // The forward, reverse and net currents of every point against the
        // sum of Cottrell terms for the same waveform and windows.
        std::vector<double> forward, reverse;
        const std::vector<double> net = ReversiblePulseCurrents(
            program, 0.4, electrochem::NernstFactor(c.cell), &forward, &reverse);
        const auto theory = FindPulsePeak(run.potential, net, c.wave.initial, c.wave.final);
        ASSERT_TRUE(theory);
        const double theoryPeak = std::abs(theory->current);
        EXPECT_NEAR(measured / theoryPeak, 1, 0.03);
        for (std::size_t k = 0; k < net.size(); ++k) {
            EXPECT_NEAR(run.net[k] / unit, net[k], 0.01 * theoryPeak) << run.potential[k];
            EXPECT_NEAR(run.first[k] / unit, forward[k], 0.01 * theoryPeak) << run.potential[k];
            EXPECT_NEAR(run.second[k] / unit, reverse[k], 0.01 * theoryPeak) << run.potential[k];
        }
    }
}

} // namespace
} // namespace redox
