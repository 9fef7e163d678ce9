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
    std::size_t cycleFirst = 0; // the point where the cycle read begins
};

// psi for the separation `deltaEp` (V) of the cycle of `sampling` that
// begins at `cell.cycleFirst`;
// nothing when the separation lies outside the curve (a reversible couple,
// or one too slow for the sweep to show both peaks).
std::optional<double> WorkingCurvePsi(const fit::SweepSampling &sampling,
                                      const WorkingCurveCell &cell, double deltaEp);

// The psi the curve takes for a reversible couple: the fastest it climbs to.
inline constexpr double kReversiblePsi = 200;

// Each peak of the cycle read at psi, measured as the study measures the
// file's, over the Randles-Sevcik current of a reversible couple at the
// cell's D and speed: how much lower the staircase, its sampling, the
// kinetics and the cycles before make it. Randles-Sevcik read on peaks
// divided by these gives D as if they were reversible linear-sweep peaks.
// NaN for a peak the curve does not show.
struct PeakRatios {
    double anodic = 0, cathodic = 0;
};
PeakRatios WorkingCurveRatios(const fit::SweepSampling &sampling, const WorkingCurveCell &cell,
                              double psi);

// k0 (cm/s) for psi at the cell's speed and D.
double RateConstantOf(double psi, const WorkingCurveCell &cell);

} // namespace redox
