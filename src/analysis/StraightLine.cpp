/*
 * Wraps the unweighted linear fit from GSL. It rejects input that cannot define a line and takes
 * the standard errors from the square roots of the returned covariances.
 */
#include "analysis/StraightLine.h"

#include <gsl/gsl_fit.h>

#include <cmath>
#include <limits>

namespace redox
{

std::optional<StraightLine> FitStraightLine(std::span<const double> x, std::span<const double> y)
{
    const std::size_t n = x.size();
    if (n < 2 || y.size() != n)
        return std::nullopt;
    // When every x is equal, the slope is undefined.
    bool spread = false;
    for (double v : x)
        spread = spread || v != x[0];
    if (!spread)
        return std::nullopt;
    double c0 = 0, c1 = 0, cov00 = 0, cov01 = 0, cov11 = 0, sumsq = 0;
    gsl_fit_linear(x.data(), 1, y.data(), 1, n, &c0, &c1, &cov00, &cov01, &cov11, &sumsq);
    StraightLine line;
    line.slope = c1;
    line.intercept = c0;
    line.count = int(n);
    // Two points are fitted exactly and n - 2 is zero, so the scatter cannot be estimated.
    if (n == 2) {
        const double none = std::numeric_limits<double>::quiet_NaN();
        line.slopeError = line.interceptError = line.residualDeviation = none;
        return line;
    }
    line.slopeError = std::sqrt(cov11);
    line.interceptError = std::sqrt(cov00);
    // Three points with a residual sum of squares of 0.02 give sqrt(0.02 / 1), about 0.141.
    line.residualDeviation = std::sqrt(sumsq / double(n - 2));
    return line;
}

} // namespace redox
