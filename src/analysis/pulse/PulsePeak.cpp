#include "analysis/pulse/PulsePeak.h"

#include <cmath>
#include <limits>
#include <vector>

namespace redox
{

namespace
{

// The curve at potential e, straight between the points around it; the
// nearer end beyond them.
double CurveAt(std::span<const double> x, std::span<const double> y, double e)
{
    const double dir = x.back() >= x.front() ? 1 : -1;
    if (dir * (e - x.front()) <= 0)
        return y.front();
    for (std::size_t k = 1; k < x.size(); ++k) {
        if (dir * (x[k] - e) >= 0) {
            const double w = (e - x[k - 1]) / (x[k] - x[k - 1]);
            return y[k - 1] + w * (y[k] - y[k - 1]);
        }
    }
    return y.back();
}

// Where the curve h falls to `level` walking from the top at k by `by`
// (+1 or -1), interpolated between the points; NaN if it never does.
double HalfCrossing(std::span<const double> x, const std::vector<double> &h, std::size_t k, int by,
                    double level)
{
    for (std::size_t j = k; j < h.size(); j += std::size_t(by)) {
        const std::size_t next = j + std::size_t(by);
        if (next >= h.size())
            break;
        if (h[next] <= level) {
            const double w = (h[j] - level) / (h[j] - h[next]);
            return x[j] + w * (x[next] - x[j]);
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::optional<PulsePeak> FindPulsePeak(std::span<const double> potential,
                                       std::span<const double> current, double from, double to)
{
    const std::size_t n = std::min(potential.size(), current.size());
    if (n < 3)
        return std::nullopt;
    potential = potential.first(n);
    current = current.first(n);
    const double lo = std::min(from, to), hi = std::max(from, to);
    const double atFrom = CurveAt(potential, current, from);
    const double atTo = CurveAt(potential, current, to);
    const double slope = to != from ? (atTo - atFrom) / (to - from) : 0;
    auto baseline = [&](double e) { return atFrom + slope * (e - from); };

    // The height above the baseline, in the peak's direction, over the range.
    std::vector<double> height(n);
    std::size_t top = n;
    double largest = -1;
    int points = 0;
    for (std::size_t k = 0; k < n; ++k) {
        height[k] = current[k] - baseline(potential[k]);
        if (potential[k] < lo || potential[k] > hi)
            continue;
        ++points;
        if (std::abs(height[k]) > largest) {
            largest = std::abs(height[k]);
            top = k;
        }
    }
    if (points < 3 || top == n)
        return std::nullopt;
    const double sign = height[top] < 0 ? -1 : 1;
    for (double &h : height)
        h *= sign;

    PulsePeak peak;
    peak.index = top;
    peak.potential = potential[top];
    peak.current = height[top];
    if (top > 0 && top + 1 < n) {
        // The parabola through the top and its neighbours, for a peak that
        // falls between two points.
        const double x0 = potential[top - 1], x1 = potential[top], x2 = potential[top + 1];
        const double y0 = height[top - 1], y1 = height[top], y2 = height[top + 1];
        const double d01 = (y1 - y0) / (x1 - x0), d12 = (y2 - y1) / (x2 - x1);
        const double curvature = (d12 - d01) / (x2 - x0);
        if (curvature < 0) {
            const double vertex = 0.5 * (x0 + x1) - d01 / (2 * curvature);
            if ((vertex - x0) * (vertex - x2) <= 0) {
                peak.potential = vertex;
                peak.current = y1 + (vertex - x1) * (d01 + curvature * (vertex - x0));
            }
        }
    }
    const double half = 0.5 * peak.current;
    const double left = HalfCrossing(potential, height, top, -1, half);
    const double right = HalfCrossing(potential, height, top, 1, half);
    peak.width = std::abs(right - left);
    peak.current *= sign;
    peak.baseline = baseline(peak.potential);
    return peak;
}

} // namespace redox
