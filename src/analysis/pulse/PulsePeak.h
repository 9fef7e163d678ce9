#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace redox
{

// The peak of a differential pulse or square wave voltammogram over a
// straight baseline.
struct PulsePeak {
    double potential = 0; // V, the top of the parabola through the highest point and its neighbours
    double current = 0;   // A above the baseline, signed as the peak points
    double baseline = 0;  // A, the baseline at the peak
    double width = 0; // V, full width at half height; NaN when a side does not come down to half
    std::size_t index = 0; // the highest point
};

// Searches the points between the potentials `from` and `to` (either order)
// for the largest distance from the straight baseline through the curve at
// those two potentials (interpolated between points). The potentials need not
// rise; they must run one way. Nothing with fewer than three points between
// from and to.
std::optional<PulsePeak> FindPulsePeak(std::span<const double> potential,
                                       std::span<const double> current, double from, double to);

} // namespace redox
