#pragma once

#include "electrochem/Cell.h"

namespace redox::electrochem
{

// A resistor and a capacitor in series (a dummy cell for charging
// currents). After each change of the applied potential the current decays
// exponentially with the time constant RC; it is computed in closed form at
// the time asked, so its accuracy does not depend on how often it is read.
// Released, the capacitor keeps its charge, and its voltage is what the
// potential meter sees.
class RcCell final : public Cell
{
  public:
    // Resistance as for ResistorCell; a capacitance that is not positive
    // passes no current after a step.
    RcCell(double ohms, double farads);

    void applyPotential(double t, double volts) override;
    void setConnected(double t, bool connected) override;
    double current(double t) override;
    double openCircuitPotential(double t) override;

    double timeConstant() const { return tau_; }

  private:
    double capacitorVolts(double t) const;
    // Starts a new exponential segment at t from the capacitor's present
    // voltage.
    void restart(double t);

    double ohms_;
    double tau_;
    double volts_ = 0.0;
    bool connected_ = false;
    double segmentStart_ = 0.0;
    double startVolts_ = 0.0; // capacitor voltage at segmentStart_
};

} // namespace redox::electrochem
