#pragma once

#include "instrument/sim/Cell.h"
#include "instrument/sim/SimulatorSettings.h"

#include <memory>

namespace redox::sim {

// The cell the settings name (matched without regard to case or blanks
// around it); an unknown name gives the resistor.
std::unique_ptr<Cell> MakeCell(const SimulatorSettings &settings);

} // namespace redox::sim
