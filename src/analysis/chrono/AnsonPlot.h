#pragma once

#include "analysis/StraightLine.h"
#include "analysis/chrono/ChronoTrace.h"

#include <optional>
#include <vector>

namespace redox
{

// The Anson plots of a double step. Forward: Q(t) against sqrt(t) during
// the first step, Q = 2nFAC sqrt(D t / pi) + Qdl + nFA Gamma. Reverse, after
// the second step at tau: Q(tau) - Q(t) against
// theta = sqrt(tau) + sqrt(t - tau) - sqrt(t), intercept Qdl alone, since
// what the first step made at the surface is not adsorbed the same way. The
// difference of the intercepts is the adsorbed amount's charge.
//
// Charges are taken in the first step's direction, so a reduction's plots
// rise as an oxidation's do.
struct AnsonLine {
    std::vector<double> x; // s^1/2
    std::vector<double> y; // C
    StraightLine line;
    double diffusion = 0; // cm2/s; NaN without an amount
    double diffusionError = 0;
};

struct AnsonPlots {
    AnsonLine forward;
    std::optional<AnsonLine> reverse; // with a second step and points in its range
    double doubleLayerCharge = 0;     // C, the reverse intercept; NaN without one
    double adsorbedCharge = 0;        // C, nFA Gamma; NaN without a reverse plot
    double adsorbedAmount = 0;        // mol/cm2, Gamma; NaN without a reverse plot or an area
};

// The ranges are in s after each step. Nothing without two forward points.
std::optional<AnsonPlots> AnsonAnalysis(const ChronoTrace &trace, double forwardFrom,
                                        double forwardTo, double reverseFrom, double reverseTo,
                                        const ElectrodeAmount &amount);

} // namespace redox
