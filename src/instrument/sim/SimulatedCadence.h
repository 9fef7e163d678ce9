#pragma once

#include "instrument/ReadingCadence.h"

namespace redox::sim
{

// The cadence of the simulated boards of instrument model `model` (0-3) in a
// run whose potential axis reaches `potentialSpan` V, found by driving them
// through the instrument's operations and noting when the cell is sampled.
ReadingCadence SimulatedReadingCadence(int model, double potentialSpan);

} // namespace redox::sim
