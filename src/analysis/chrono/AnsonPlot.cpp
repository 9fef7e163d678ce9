/*
 * Builds the forward and reverse Anson plots of a double potential step. Charges accumulated by
 * ChargeFromStep are plotted against sqrt(t) during the first step and against theta during the
 * second. Each set of points is fitted to a line. The forward slope gives D through
 * DiffusionFromSlope, and the reverse intercept splits the forward intercept into the double-layer
 * charge and the adsorbed charge.
 */
#include "analysis/chrono/AnsonPlot.h"

#include "analysis/chrono/CottrellPlot.h"
#include "analysis/chrono/StepCharge.h"
#include "electrochem/Constants.h"

#include <cmath>
#include <limits>

namespace redox
{

namespace
{

// NaN marks the values that the run cannot give.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Fills the line and D from the plot's points. It gives nothing when FitStraightLine finds no
// line.
std::optional<AnsonLine> Fitted(AnsonLine plot, const ElectrodeAmount &amount)
{
    const std::optional<StraightLine> line = FitStraightLine(plot.x, plot.y);
    if (!line)
        return std::nullopt;
    plot.line = *line;
    // The scale is 2 because the forward slope is 2nFAC sqrt(D/pi).
    plot.diffusion = DiffusionFromSlope(line->slope, 2, amount);
    // D goes as the slope squared, so its relative error is twice the slope's.
    plot.diffusionError = 2 * plot.diffusion * line->slopeError / std::abs(line->slope);
    return plot;
}

// The charge at the instant of a step: the point there, or the last before it
// carried on with that point's current.
double ChargeAt(const ChronoTrace &trace, const std::vector<double> &charge, double t)
{
    double q = 0;
    // The loop stops at the first point after t. With no point at or before t, the charge is 0.
    for (std::size_t k = 0; k < charge.size() && trace.time[k] <= t; ++k)
        q = charge[k] + trace.current[k] * (t - trace.time[k]);
    return q;
}

} // namespace

std::optional<AnsonPlots> AnsonAnalysis(const ChronoTrace &trace, double forwardFrom,
                                        double forwardTo, double reverseFrom, double reverseTo,
                                        const ElectrodeAmount &amount)
{
    if (trace.steps.empty())
        return std::nullopt;
    const std::vector<double> charge = ChargeFromStep(trace);
    const double t0 = trace.steps[0];
    const bool twoSteps = trace.steps.size() >= 2;
    const double tau = twoSteps ? trace.steps[1] - t0 : 0;
    // The charge passed at the instant of reversal is the reference for every reverse point.
    const double atReversal = twoSteps ? ChargeAt(trace, charge, trace.steps[1]) : 0;
    // The forward direction from the charge at the end of the first step.
    double lastForward = 0;
    // The sign is taken from the last point of the first step, so a reduction's negative charges
    // are flipped to positive.
    for (std::size_t k = 0; k < charge.size(); ++k)
        if (StepOf(trace, trace.time[k]) == 0)
            lastForward = charge[k];
    const double sign = lastForward < 0 ? -1 : 1;

    AnsonLine forward, reverse;
    for (std::size_t k = 0; k < charge.size(); ++k) {
        const double t = trace.time[k] - t0;
        const int step = StepOf(trace, trace.time[k]);
        if (step == 0 && t >= forwardFrom && t <= forwardTo) {
            forward.x.push_back(std::sqrt(t));
            forward.y.push_back(sign * charge[k]);
        } else if (step == 1) {
            const double s = t - tau;
            if (s < reverseFrom || s > reverseTo)
                continue;
            // Example: with tau = 1 s and s = 0.25 s (t = 1.25 s), theta = 1 + 0.5 - 1.118 =
            // 0.382.
            reverse.x.push_back(std::sqrt(tau) + std::sqrt(s) - std::sqrt(t));
            reverse.y.push_back(sign * (atReversal - charge[k]));
        }
    }
    std::optional<AnsonLine> fittedForward = Fitted(std::move(forward), amount);
    // Without a forward fit there is nothing to report, while the reverse fit may be missing.
    if (!fittedForward)
        return std::nullopt;
    AnsonPlots plots;
    plots.forward = std::move(*fittedForward);
    plots.reverse = Fitted(std::move(reverse), amount);
    plots.doubleLayerCharge = plots.adsorbedCharge = plots.adsorbedAmount = kNone;
    if (plots.reverse) {
        plots.doubleLayerCharge = plots.reverse->line.intercept;
        plots.adsorbedCharge = plots.forward.line.intercept - plots.doubleLayerCharge;
        const double nFA = amount.electrons * electrochem::kFaraday * amount.area;
        // Without a positive n, F and area product, Γ stays NaN while nFAΓ is still given.
        if (nFA > 0)
            plots.adsorbedAmount = plots.adsorbedCharge / nFA;
    }
    return plots;
}

} // namespace redox
