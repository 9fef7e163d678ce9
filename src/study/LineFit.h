#pragma once

#include <optional>
#include <span>

namespace redox
{

// A least-squares straight line y = slope * x + intercept with the standard
// errors of both, from the scatter of the points about the line.
struct LineFit {
    double slope = 0;
    double intercept = 0;
    double slopeError = 0;     // NaN with only two points: no scatter to judge by
    double interceptError = 0; // likewise
    int count = 0;
    // The line through the origin, y = originSlope * x, as a law with no
    // offset (Randles-Sevcik) has it; its error likewise from the scatter.
    double originSlope = 0;
    double originSlopeError = 0; // NaN with a single point's worth of scatter

    double at(double x) const { return slope * x + intercept; }
};

// Nothing for fewer than two points, different lengths, or when all x are equal.
std::optional<LineFit> FitLine(std::span<const double> x, std::span<const double> y);

} // namespace redox
