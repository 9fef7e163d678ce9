#include "analysis/chrono/DoubleStepRatio.h"

#include <cmath>
#include <limits>
#include <utility>

namespace redox
{

namespace
{

// The current at t from the points of one step: on the line in 1/sqrt of
// the time since the step through the two points around t, or the step's
// last two when t lies within an interval past them (the forward step's end
// need not fall on a point). NaN when the step's points do not reach t.
double CurrentAt(const ChronoTrace &trace, int step, double t)
{
    const double begin = trace.steps[std::size_t(step)];
    const std::size_t n = std::min(trace.time.size(), trace.current.size());
    std::size_t before = n, after = n;
    for (std::size_t k = 0; k < n; ++k) {
        if (StepOf(trace, trace.time[k]) != step)
            continue;
        if (trace.time[k] == t)
            return trace.current[k];
        if (trace.time[k] < t) {
            after = before;
            before = k;
        } else {
            after = k;
            break;
        }
    }
    if (before == n || after == n)
        return std::numeric_limits<double>::quiet_NaN();
    if (after < before) {
        // Both points lie before t: reach on by at most one interval.
        std::swap(after, before);
        if (t - trace.time[after] > trace.time[after] - trace.time[before])
            return std::numeric_limits<double>::quiet_NaN();
    }
    const double u1 = 1 / std::sqrt(trace.time[before] - begin);
    const double u2 = 1 / std::sqrt(trace.time[after] - begin);
    const double u = 1 / std::sqrt(t - begin);
    const double w = (u - u1) / (u2 - u1);
    return trace.current[before] + w * (trace.current[after] - trace.current[before]);
}

} // namespace

double DoubleStepRatio(const ChronoTrace &trace)
{
    if (trace.steps.size() < 2)
        return std::numeric_limits<double>::quiet_NaN();
    const double t0 = trace.steps[0];
    const double tau = trace.steps[1] - t0;
    return -CurrentAt(trace, 1, t0 + 2 * tau) / CurrentAt(trace, 0, t0 + tau);
}

} // namespace redox
