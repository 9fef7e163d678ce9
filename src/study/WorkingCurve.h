#pragma once

#include "fit/CellModel.h"
#include "study/RandlesSevcik.h"

#include <optional>

namespace redox
{

// Nicholson's kinetic parameter psi = k0 / sqrt(pi D n F v / (R T)) read off a
// measurement's peak separation on a working curve this program computes:
// its own cell model, run through the measurement's staircase and sampling
// (the published tables are for a linear sweep, which a staircase of a few
// millivolts and its sampling separate the peaks unlike), gives the
// separation of a couple with alpha 0.5 and equal diffusion coefficients at
// a ladder of psi, and the measured separation is read off between them.
struct WorkingCurveCell {
    CellConstants constants;
    double diffusion = 0;      // cm2/s
    double speed = 0;          // V/s
    double halfWave = 0;       // V, where the couple sits on the sweep
    bool reducedInBulk = true; // the first wave oxidises
};

// psi for the separation `deltaEp` (V) of the first cycle of `sampling`;
// nothing when the separation lies outside the curve (a reversible couple,
// or one too slow for the sweep to show both peaks).
std::optional<double> WorkingCurvePsi(const fit::SweepSampling &sampling,
                                      const WorkingCurveCell &cell, double deltaEp);

// k0 (cm/s) for psi at the cell's speed and D.
double RateConstantOf(double psi, const WorkingCurveCell &cell);

} // namespace redox
