#pragma once

#include <cstdint>

namespace redox
{

// The points a run takes when its sweep is not turned by hand: from the
// start potential to the first vertex, 2 * cycles - 1 legs between the
// vertices, then to the end potential, one point per step plus the start
// point. Potentials and step in volts; 0 without a usable step. The
// progress of a series is read against it.
std::int64_t ExpectedRunPoints(double start, double min, double max, double end, bool startMax,
                               int cycles, double step);

// Seconds such a run takes: `points` steps of `step` V at `speed` V/s, after
// a preelectrolysis of `preTime` s. 0 without a usable speed. The progress of
// a series counts these.
double ExpectedRunSeconds(std::int64_t points, double step, double speed, double preTime);

} // namespace redox
