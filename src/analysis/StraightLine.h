#pragma once

#include <optional>
#include <span>

namespace redox
{

// The least-squares line y = slope * x + intercept through measured points,
// with the standard errors of both from the scatter about the line.
struct StraightLine {
    double slope = 0;
    double intercept = 0;
    double slopeError = 0;        // NaN with two points: no scatter to judge by
    double interceptError = 0;    // likewise
    double residualDeviation = 0; // s of the points about the line, likewise
    int count = 0;

    double at(double x) const { return slope * x + intercept; }
};

// Nothing for fewer than two points, spans of different lengths, or when all
// x are equal.
std::optional<StraightLine> FitStraightLine(std::span<const double> x, std::span<const double> y);

} // namespace redox
