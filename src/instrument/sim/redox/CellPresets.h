#pragma once

#include "instrument/sim/SimulatorSettings.h"

#include <QString>
#include <vector>

namespace redox::sim
{

// Ready-made cells the operator can pick in the simulated cell dialog. A
// preset sets the cell type and the parameters that type uses, and leaves the
// others (and the noise and board error keys) as they were.
struct CellPreset {
    QString name;
    QString cell;
    QString resistance;  // for "Resistor" and "RC"
    QString capacitance; // for "RC"
    RedoxSettings redox; // for "Redox"

    void applyTo(SimulatorSettings &settings) const;
    // True when `settings` already describes this preset's cell.
    bool matches(const SimulatorSettings &settings) const;
};

const std::vector<CellPreset> &CellPresets();

} // namespace redox::sim
