#pragma once

#include "analysis/StraightLine.h"
#include "analysis/chrono/ChronoTrace.h"

#include <optional>
#include <vector>

namespace redox
{

// The Cottrell plot of one step, i against t^-1/2 (t from the step), over
// the range of t the user chose; for a diffusion-controlled step the line
// through the origin's slope is nFAC sqrt(D / pi).
struct CottrellPlot {
    std::vector<double> x; // s^-1/2
    std::vector<double> y; // A
    StraightLine line;
    double diffusion = 0;      // cm2/s; NaN without an amount
    double diffusionError = 0; // cm2/s, from the slope's standard error
};

// The step's points with from <= t <= to (s after the step). An interval
// mean's x is the mean of t^-1/2 over its interval, which a Cottrell current
// averaged the same way is proportional to. Nothing with fewer than two
// points in the range.
std::optional<CottrellPlot> CottrellAnalysis(const ChronoTrace &trace, int step, double from,
                                             double to, const ElectrodeAmount &amount);

// D from the slope k of a line in sqrt(t) or 1/sqrt(t): k = scale * nFAC sqrt(D / pi);
// NaN without an amount.
double DiffusionFromSlope(double slope, double scale, const ElectrodeAmount &amount);

} // namespace redox
