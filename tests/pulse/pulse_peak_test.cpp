#include "analysis/pulse/PulsePeak.h"
#include "analysis/pulse/ReversiblePulse.h"
#include "electrochem/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace redox
{
namespace
{

const double kF = electrochem::kFaraday / (electrochem::kGasConstant * 298.15); // n = 1

// A small-pulse differential pulse peak, h sech^2(f (E - Ep) / 2), on a
// sloping background, sampled every `step` from `first` to `last`.
struct SampledPeak {
    std::vector<double> e, i;
    SampledPeak(double first, double last, double step, double ep, double h, double slope)
    {
        const int n = int(std::lround(std::abs(last - first) / step));
        for (int k = 0; k <= n; ++k) {
            const double x = first + (last > first ? k : -k) * step;
            const double c = std::cosh(0.5 * kF * (x - ep));
            e.push_back(x);
            i.push_back(2e-7 + slope * x + h / (c * c));
        }
    }
};

TEST(PulsePeak, FindsPeakHeightAndWidthOverASlopingBaseline)
{
    struct Case {
        const char *name;
        double first, last, step, ep, h, slope;
    };
    const double width = DifferentialPulseWidth(kF);
    for (const Case &c : {
             Case{"rising scan, oxidation", 0.1, 0.7, 0.005, 0.4017, 3e-6, 1e-6},
             Case{"falling scan, reduction", 0.7, 0.1, 0.005, 0.3981, -3e-6, -2e-6},
             Case{"coarse steps", 0.0, 0.8, 0.01, 0.4033, 1e-6, 0},
         }) {
        SCOPED_TRACE(c.name);
        const SampledPeak curve(c.first, c.last, c.step, c.ep, c.h, c.slope);
        const auto peak = FindPulsePeak(curve.e, curve.i, c.first, c.last);
        ASSERT_TRUE(peak);
        EXPECT_NEAR(peak->potential, c.ep, 0.02 * c.step);
        EXPECT_NEAR(peak->current / c.h, 1, 0.01);
        EXPECT_NEAR(peak->baseline, 2e-7 + c.slope * peak->potential, 1e-3 * std::abs(c.h));
        EXPECT_NEAR(peak->width / width, 1, 0.01);
    }
}

TEST(PulsePeak, RangeOfFewerThanThreePointsHasNoPeak)
{
    const SampledPeak curve(0.1, 0.7, 0.005, 0.4, 3e-6, 0);
    EXPECT_FALSE(FindPulsePeak(curve.e, curve.i, 0.4, 0.405));
    EXPECT_TRUE(FindPulsePeak(curve.e, curve.i, 0.395, 0.405));
}

TEST(ReversiblePulse, SquareWaveNetPeakMatchesThePublishedValue)
{
    // Osteryoung and O'Dea tabulate the dimensionless net peak current of a
    // reversible couple; for n dEs = 10 mV and n Esw = 50 mV it is 0.928
    // (also in Bard and Faulkner, Electrochemical Methods, 2nd ed., 7.3).
    EXPECT_NEAR(SquareWaveNetPeak(0.010, 0.050, kF), 0.928, 0.001);
    // Doubling n at the same step and amplitude is the same as doubling both.
    EXPECT_NEAR(SquareWaveNetPeak(0.005, 0.025, 2 * kF), SquareWaveNetPeak(0.010, 0.050, kF), 1e-3);
}

TEST(ReversiblePulse, SmallDifferentialPulsePeaksHalfThePulseBeforeTheHalfWavePotential)
{
    // The theory's own currents, through the peak finder, against the
    // textbook formulas for a small pulse, in both directions.
    for (double amplitude : {0.002, -0.002}) {
        SCOPED_TRACE(amplitude);
        const double up = amplitude > 0 ? 1 : -1;
        const PulseProgram program = DescribeDifferentialPulse(
            {0.4 - up * 0.3, 0.4 + up * 0.3, 0.002, amplitude, 0.05, 1, 0});
        const std::vector<double> net = ReversiblePulseCurrents(program, 0.4, kF);
        std::vector<double> e;
        for (const PulsePoint &p : program.points)
            e.push_back(p.potential);
        const auto peak = FindPulsePeak(e, net, e.front(), e.back());
        ASSERT_TRUE(peak);
        EXPECT_NEAR(peak->potential, DifferentialPulsePeakPotential(0.4, amplitude), 2e-4);
        EXPECT_NEAR(peak->width / DifferentialPulseWidth(kF), 1, 0.01);
        EXPECT_GT(peak->current * up, 0);
    }
}

} // namespace
} // namespace redox
