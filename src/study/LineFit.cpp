/*
 * Fits a least-squares line with its standard errors, and also a line through the origin with its
 * own error. Both use the same x and y spans.
 */
#include "study/LineFit.h"

#include <cmath>
#include <limits>

namespace redox
{

std::optional<LineFit> FitLine(std::span<const double> x, std::span<const double> y)
{
    const std::size_t n = x.size();
    if (n < 2 || y.size() != n)
        return std::nullopt;
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < n; ++i)
        mx += x[i], my += y[i];
    mx /= double(n);
    my /= double(n);
    // Centred sums keep the precision when x lies far from zero.
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    // Also false when sxx is NaN, so NaN inputs give no fit.
    if (!(sxx > 0))
        return std::nullopt;
    LineFit fit;
    fit.count = int(n);
    fit.slope = sxy / sxx;
    fit.intercept = my - fit.slope * mx;
    double s0xx = 0, s0xy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        s0xx += x[i] * x[i];
        s0xy += x[i] * y[i];
    }
    // s0xx is above zero here, since unequal x cannot all be zero.
    fit.originSlope = s0xy / s0xx;
    double ss0 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = y[i] - fit.originSlope * x[i];
        ss0 += r * r;
    }
    // One fitted parameter leaves n - 1 degrees of freedom.
    fit.originSlopeError = std::sqrt(ss0 / double(n - 1) / s0xx);
    // Two points lie exactly on their line, and n - 2 would divide by zero.
    if (n == 2) {
        fit.slopeError = fit.interceptError = std::numeric_limits<double>::quiet_NaN();
        return fit;
    }
    double ss = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = y[i] - fit.at(x[i]);
        ss += r * r;
    }
    const double s2 = ss / double(n - 2);
    fit.slopeError = std::sqrt(s2 / sxx);
    fit.interceptError = std::sqrt(s2 * (1.0 / double(n) + mx * mx / sxx));
    return fit;
}

} // namespace redox
