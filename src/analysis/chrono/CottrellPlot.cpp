/*
 * Turns a line's slope into a diffusion coefficient, and fits one step's current against t^-1/2
 * over a chosen time range.
 */
#include "analysis/chrono/CottrellPlot.h"

#include "electrochem/Constants.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace redox
{

double DiffusionFromSlope(double slope, double scale, const ElectrodeAmount &amount)
{
    const double nFAC =
        amount.electrons * electrochem::kFaraday * amount.area * amount.concentration;
    // The negated test also gives NaN when the product is NaN, not only when it is zero or
    // negative.
    if (!(nFAC > 0))
        return std::numeric_limits<double>::quiet_NaN();
    const double root = slope / (scale * nFAC);
    return std::numbers::pi * root * root;
}

std::optional<CottrellPlot> CottrellAnalysis(const ChronoTrace &trace, int step, double from,
                                             double to, const ElectrodeAmount &amount)
{
    // A step index outside the trace's steps gives nothing.
    if (step < 0 || std::size_t(step) >= trace.steps.size())
        return std::nullopt;
    const double begin = trace.steps[std::size_t(step)];
    CottrellPlot plot;
    const std::size_t n = std::min(trace.time.size(), trace.current.size());
    for (std::size_t k = 0; k < n; ++k) {
        const double s = trace.time[k] - begin;
        // StepOf drops points of later steps as well as a point at the step's very instant.
        if (StepOf(trace, trace.time[k]) != step || s < from || s > to)
            continue;
        double x = 1 / std::sqrt(s);
        if (trace.sampling == CurrentSampling::IntervalMean && k > 0) {
            const double before = std::max(trace.time[k - 1] - begin, 0.0);
            // The mean of s^-1/2 over [b, s] is 2(sqrt s - sqrt b)/(s - b) = 2/(sqrt s + sqrt b).
            // For the first interval after the step, b = 0 and x = 2/sqrt(s).
            x = 2 / (std::sqrt(s) + std::sqrt(before));
        }
        plot.x.push_back(x);
        plot.y.push_back(trace.current[k]);
    }
    const std::optional<StraightLine> line = FitStraightLine(plot.x, plot.y);
    if (!line)
        return std::nullopt;
    plot.line = *line;
    // The absolute slope lets a reduction's negative currents give the same D as an oxidation's.
    plot.diffusion = DiffusionFromSlope(std::abs(line->slope), 1, amount);
    plot.diffusionError = 2 * plot.diffusion * line->slopeError / std::abs(line->slope);
    return plot;
}

} // namespace redox
