#include "analysis/chrono/AnsonPlot.h"
#include "analysis/chrono/CottrellPlot.h"
#include "analysis/chrono/DoubleStepRatio.h"
#include "analysis/chrono/StepCharge.h"
#include "electrochem/Constants.h"
#include "electrochem/RedoxCell.h"
#include "measurement/StepAverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace redox
{
namespace
{

using electrochem::RedoxCell;
using electrochem::RedoxParameters;

// The simulated couple with "Double layer=0", only the reduced form in the
// bulk: at 0 V nothing flows, at 0.8 V the surface is fully oxidised.
RedoxParameters Couple()
{
    RedoxParameters p;
    p.doubleLayer = 0;
    return p;
}

// A double step as a run measures it: rest at 0 V, 10 s at 0.8 V, 10 s back
// at 0 V, the current read every `spacing` all along and a point closed at
// every sampling interval, either the reading at its end or the run's
// average over the interval.
ChronoTrace DoubleStepOnCell(const RedoxParameters &p, CurrentSampling sampling, double interval,
                             double spacing)
{
    RedoxCell cell(p);
    const double rest = 1, tau = 10;
    ChronoTrace trace;
    trace.sampling = sampling;
    trace.steps = {rest, rest + tau};
    cell.applyPotential(0, 0.0);
    cell.setConnected(0, true);
    StepAverage average;
    const int points = int(std::lround((rest + 2 * tau) / interval));
    long reading = 0;
    for (int k = 1; k <= points; ++k) {
        const double start = (k - 1) * interval, end = k * interval;
        if (std::abs(start - rest) < interval / 2)
            cell.applyPotential(start, 0.8);
        if (std::abs(start - rest - tau) < interval / 2)
            cell.applyPotential(start, 0.0);
        average.Begin(start, end);
        double last = 0;
        for (; (reading + 1) * spacing <= end * (1 + 1e-12); ++reading) {
            const double t = (reading + 1) * spacing;
            last = cell.current(t);
            average.Add(t, last);
        }
        trace.time.push_back(end);
        trace.current.push_back(sampling == CurrentSampling::AtTime ? last
                                                                    : average.Close().current);
    }
    return trace;
}

const ElectrodeAmount kCellAmount{1, 0.0707, 1e-6};

TEST(ChronoOnCell, CurrentFollowsCottrellFromTenIntervalsToTheEndOfTheStep)
{
    const RedoxParameters p = Couple();
    const double cottrell = p.electrons * electrochem::kFaraday * p.area * p.concentrationRed *
                            std::sqrt(p.diffusionRed / std::numbers::pi);
    for (double interval : {0.001, 0.01}) {
        SCOPED_TRACE(interval);
        const ChronoTrace trace =
            DoubleStepOnCell(p, CurrentSampling::AtTime, interval, interval / 10);
        double worst = 0;
        for (std::size_t k = 0; k < trace.time.size(); ++k) {
            const double s = trace.time[k] - trace.steps[0];
            if (s < 10 * interval * (1 - 1e-9) || s > 10 + 1e-9)
                continue;
            worst = std::max(worst, std::abs(trace.current[k] * std::sqrt(s) / cottrell - 1));
        }
        EXPECT_LT(worst, 0.01);
    }
}

TEST(ChronoOnCell, CottrellAndAnsonPlotsGiveTheCellsDiffusionCoefficient)
{
    const RedoxParameters p = Couple();
    for (CurrentSampling sampling : {CurrentSampling::AtTime, CurrentSampling::IntervalMean}) {
        SCOPED_TRACE(int(sampling));
        const ChronoTrace trace = DoubleStepOnCell(p, sampling, 0.01, 0.0005);
        const auto cottrell = CottrellAnalysis(trace, 0, 0.1, 10, kCellAmount);
        ASSERT_TRUE(cottrell);
        EXPECT_NEAR(cottrell->diffusion / p.diffusionRed, 1, 0.02);
        const auto anson = AnsonAnalysis(trace, 0.1, 10, 0.1, 10, kCellAmount);
        ASSERT_TRUE(anson);
        EXPECT_NEAR(anson->forward.diffusion / p.diffusionRed, 1, 0.02);
        ASSERT_TRUE(anson->reverse);
        EXPECT_NEAR(anson->reverse->diffusion / p.diffusionRed, 1, 0.02);
        // The cell's reverse current runs some 0.4 % small late in the
        // second step: its time steps, grown 1.5-fold since that step, take
        // the flux as one decay on a constant while the first step's decay
        // still bends it.
        EXPECT_NEAR(DoubleStepRatio(trace) / kStableProductRatio, 1, 0.01);
        // No double layer and nothing adsorbed: both intercepts are small
        // against the charge of the step.
        const double charge = anson->forward.line.at(std::sqrt(10.0));
        EXPECT_LT(std::abs(anson->forward.line.intercept / charge), 0.01);
        EXPECT_LT(std::abs(anson->doubleLayerCharge / charge), 0.01);
    }
}

} // namespace
} // namespace redox
