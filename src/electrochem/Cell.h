#pragma once

namespace redox::electrochem
{

// What sits behind the simulated potentiostat's electrodes. Times are the
// simulated instrument's time in seconds and never go backwards between calls.
// Currents follow the IUPAC convention: oxidation (anodic) positive.
class Cell
{
  public:
    virtual ~Cell() = default;

    // The potentiostat applies `volts` (working electrode against reference)
    // from time t on, or releases the cell (connected == false: open circuit,
    // no current flows).
    virtual void applyPotential(double t, double volts) = 0;
    virtual void setConnected(double t, bool connected) = 0;

    // Current through the cell at time t (A). Never NaN or infinite.
    virtual double current(double t) = 0;

    // Potential the electrode shows at open circuit at time t (V), for the
    // potential meter.
    virtual double openCircuitPotential(double t) = 0;
};

} // namespace redox::electrochem
