#pragma once

#include <cstdint>

namespace redox {

// Graph scaling and display state, recomputed by XYFactors from the sweep's
// limits for the plot's size.
struct GraphState {
    double PotentialAxisMin = 0, PotentialAxisMax = 0; // V
    double CurrentAxisMin = 0, CurrentAxisMax = 1;     // A
    double PotentialScale = 0; // px/V
    double CurrentScale = 0;   // px/A
    double CurrentUnitFactor = 1e-12; // A per display unit
    std::uint8_t PotentialDigits = 0;
    std::uint8_t CurrentDigits = 0;
    double DampingFactor = 0;       // weight of the previous smoothed value
    double DampingComplement = 1;   // 1 - DampingFactor
    double FilteredCurrent = 0;     // last smoothed current
    bool PenUp = true;              // next point starts a new line, unsmoothed
};

// Display smoothing: s(k) = s(k-1) * damping + I(k) * (1 - damping), with
// s(0) = I(0). Stored currents are never smoothed.
inline double SmoothStep(double previous, double current, double damping)
{
    return previous * damping + current * (1 - damping);
}

} // namespace redox
