#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace redox
{

// The faradaic current an electrode under planar diffusion would carry on
// after a turn, had the potential been held at the turn instead: at a held
// potential the surface concentrations stay as they are, and with them the
// semi-integral of the current,
//   m(t) = 1/sqrt(pi) * integral from 0 to t of i(u) / sqrt(t - u) du,
// so the current after the turn is the one that keeps m at its value at the
// turn. `faradaic` holds the faradaic currents of the points from the moment
// the electrode left its rest to the turn (the last one), each point the mean
// current over one period; the answer holds the current of the `count`
// points after the turn, in the same unit. Long histories are read in
// blocks of points, so that the work stays bounded whatever the step.
std::vector<double> HeldCurrent(std::span<const double> faradaic, std::int32_t count);

} // namespace redox
