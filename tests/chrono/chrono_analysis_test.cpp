#include "analysis/chrono/AnsonPlot.h"
#include "analysis/chrono/CottrellPlot.h"
#include "analysis/chrono/DoubleStepRatio.h"
#include "analysis/chrono/StepCharge.h"
#include "electrochem/Constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace redox
{
namespace
{

constexpr double kD = 1e-5;
const ElectrodeAmount kAmount{1, 0.0707, 1e-6};

// nFAC sqrt(D / pi): the Cottrell current times sqrt(t).
double CottrellScale(double sign)
{
    return sign * kAmount.electrons * electrochem::kFaraday * kAmount.area * kAmount.concentration *
           std::sqrt(kD / std::numbers::pi);
}

// An ideal double step of tau at t0 = 1 s, sampled every `interval`: the
// Cottrell current (its reverse the exact difference of two decays), plus
// the charges that flow at once at each step: the double layer's and, on
// the forward step only, the adsorbed amount's.
struct DoubleStep {
    double sign = 1; // +1 oxidation, -1 reduction
    CurrentSampling sampling = CurrentSampling::AtTime;
    double doubleLayer = 0; // C
    double adsorbed = 0;    // C
    double tau = 1;         // s
    double interval = 0.002;

    ChronoTrace trace() const
    {
        const double t0 = 1, a = CottrellScale(sign);
        ChronoTrace trace;
        trace.sampling = sampling;
        trace.steps = {t0, t0 + tau};
        const int n = int(std::lround(2 * tau / interval));
        // A little rest before the step.
        for (int k = -3; k <= n; ++k) {
            const double t = t0 + k * interval;
            double i = 0;
            if (k > 0 && sampling == CurrentSampling::AtTime) {
                const double s = t - t0;
                i = a / std::sqrt(s);
                if (s > tau)
                    i -= a / std::sqrt(s - tau);
            } else if (k > 0) {
                // The exact interval mean of the same current, with the
                // steps' instant charges in the interval that follows them.
                const double s = t - t0, before = s - interval;
                double charge = 2 * a * (std::sqrt(s) - std::sqrt(before));
                if (before > tau - interval / 2)
                    charge -= 2 * a * (std::sqrt(s - tau) - std::sqrt(std::max(before - tau, 0.0)));
                if (k == 1)
                    charge += sign * (doubleLayer + adsorbed);
                if (std::abs(before - tau) < interval / 2)
                    charge -= sign * doubleLayer;
                i = charge / interval;
            }
            trace.time.push_back(t);
            trace.current.push_back(i);
        }
        return trace;
    }
};

TEST(ChronoAnalysis, AnsonPlotsSplitTheInterceptIntoDoubleLayerAndAdsorbedCharge)
{
    struct Case {
        const char *name;
        double sign;
        CurrentSampling sampling;
        double doubleLayer, adsorbed; // C
    };
    const double nFA = electrochem::kFaraday * kAmount.area;
    for (const Case &c : {
             Case{"oxidation, window at each point", 1, CurrentSampling::AtTime, 0, 0},
             Case{"reduction, window at each point", -1, CurrentSampling::AtTime, 0, 0},
             Case{"oxidation, interval means", 1, CurrentSampling::IntervalMean, 2e-7, 5e-7},
             Case{"reduction, interval means", -1, CurrentSampling::IntervalMean, 2e-7, 5e-7},
         }) {
        SCOPED_TRACE(c.name);
        DoubleStep step{c.sign, c.sampling, c.doubleLayer, c.adsorbed};
        const ChronoTrace trace = step.trace();
        const auto plots = AnsonAnalysis(trace, 0.05, 1, 0.05, 1, kAmount);
        ASSERT_TRUE(plots);
        EXPECT_NEAR(plots->forward.diffusion / kD, 1, 0.005);
        ASSERT_TRUE(plots->reverse);
        EXPECT_NEAR(plots->reverse->diffusion / kD, 1, 0.01);
        // Against the charge of the diffusion over a second, some 50 uC.
        EXPECT_NEAR(plots->forward.line.intercept, c.doubleLayer + c.adsorbed, 5e-9);
        EXPECT_NEAR(plots->doubleLayerCharge, c.doubleLayer, 5e-9);
        EXPECT_NEAR(plots->adsorbedAmount * nFA, c.adsorbed, 1e-8);
    }
}

TEST(ChronoAnalysis, CottrellPlotGivesDOnlyOverTheChosenRange)
{
    // A charging decay over the first 20 ms bends the start of the plot.
    for (CurrentSampling sampling : {CurrentSampling::AtTime, CurrentSampling::IntervalMean}) {
        SCOPED_TRACE(int(sampling));
        DoubleStep step;
        step.sampling = sampling;
        ChronoTrace trace = step.trace();
        for (std::size_t k = 0; k < trace.time.size(); ++k)
            if (StepOf(trace, trace.time[k]) == 0)
                trace.current[k] += 1e-4 * std::exp(-(trace.time[k] - 1) / 0.004);
        const auto chosen = CottrellAnalysis(trace, 0, 0.1, 1, kAmount);
        ASSERT_TRUE(chosen);
        EXPECT_NEAR(chosen->diffusion / kD, 1, 0.003);
        EXPECT_GT(chosen->diffusionError, 0);
        EXPECT_LT(chosen->diffusionError / kD, 0.01);
        EXPECT_NEAR(chosen->line.intercept / chosen->line.slope, 0, 0.01);
        const auto whole = CottrellAnalysis(trace, 0, 0, 1, kAmount);
        ASSERT_TRUE(whole);
        EXPECT_GT(std::abs(whole->diffusion / kD - 1), 0.05);
    }
}

TEST(ChronoAnalysis, CottrellPlotWithoutEnoughPointsOrAmountSaysSo)
{
    const ChronoTrace trace = DoubleStep{}.trace();
    EXPECT_FALSE(CottrellAnalysis(trace, 0, 0.5, 0.5, kAmount));
    EXPECT_FALSE(CottrellAnalysis(trace, 2, 0, 1, kAmount));
    const auto noAmount = CottrellAnalysis(trace, 0, 0, 1, ElectrodeAmount{1, 0.0707, 0});
    ASSERT_TRUE(noAmount);
    EXPECT_TRUE(std::isnan(noAmount->diffusion));
}

TEST(ChronoAnalysis, ChargeFollowsTheCottrellIntegralRightFromTheStep)
{
    // 2a sqrt(t) at every point, though the current is known only at the
    // points and is singular at the step.
    const DoubleStep step;
    const ChronoTrace trace = step.trace();
    const std::vector<double> charge = ChargeFromStep(trace);
    const double a = CottrellScale(1);
    for (std::size_t k = 0; k < trace.time.size(); ++k) {
        const double s = trace.time[k] - 1;
        const double expected = s <= 0 ? 0 : 2 * a * std::sqrt(std::min(s, 1.0));
        if (s <= 1)
            EXPECT_NEAR(charge[k], expected, 1e-6 * 2 * a) << s;
    }
}

TEST(ChronoAnalysis, DoubleStepRatioOfAStableProduct)
{
    for (double interval : {0.002, 0.003}) {
        DoubleStep step;
        step.interval = interval;
        EXPECT_NEAR(DoubleStepRatio(step.trace()), kStableProductRatio, 1e-3) << interval;
    }
    ChronoTrace single = DoubleStep{}.trace();
    single.steps.resize(1);
    EXPECT_TRUE(std::isnan(DoubleStepRatio(single)));
}

} // namespace
} // namespace redox
