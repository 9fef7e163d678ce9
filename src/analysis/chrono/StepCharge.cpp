#include "analysis/chrono/StepCharge.h"

#include <cmath>

namespace redox
{

namespace
{

// The charge from `from` to `to` of a + b/sqrt(s), the line in 1/sqrt(s)
// through (s1, i1) and (s2, i2).
double SqrtLineCharge(double s1, double i1, double s2, double i2, double from, double to)
{
    const double u1 = 1 / std::sqrt(s1), u2 = 1 / std::sqrt(s2);
    if (!(u1 != u2)) // two readings at one time: nothing to draw a curve by
        return i2 * (to - from);
    const double b = (i2 - i1) / (u2 - u1);
    const double a = i1 - b * u1;
    return a * (to - from) + 2 * b * (std::sqrt(to) - std::sqrt(from));
}

} // namespace

std::vector<double> ChargeFromStep(const ChronoTrace &trace)
{
    const std::size_t n = std::min(trace.time.size(), trace.current.size());
    std::vector<double> charge(n, 0.0);
    if (trace.steps.empty())
        return charge;
    double q = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = trace.time[k];
        const int step = StepOf(trace, t);
        if (step < 0)
            continue;
        const double begin = trace.steps[std::size_t(step)];
        const bool first = k == 0 || StepOf(trace, trace.time[k - 1]) != step;
        if (trace.sampling == CurrentSampling::IntervalMean) {
            const double previous = k == 0 ? begin : std::max(trace.time[k - 1], trace.steps[0]);
            q += trace.current[k] * (t - previous);
        } else if (!first) {
            q += SqrtLineCharge(trace.time[k - 1] - begin, trace.current[k - 1], t - begin,
                                trace.current[k], trace.time[k - 1] - begin, t - begin);
        } else if (k + 1 < n && StepOf(trace, trace.time[k + 1]) == step) {
            q += SqrtLineCharge(t - begin, trace.current[k], trace.time[k + 1] - begin,
                                trace.current[k + 1], 0, t - begin);
        } else {
            // A step with a single point: a pure Cottrell decay.
            q += 2 * trace.current[k] * (t - begin);
        }
        charge[k] = q;
    }
    return charge;
}

} // namespace redox
