#pragma once

#include "electrochem/Cell.h"

namespace redox::electrochem
{

// A resistor between working and counter electrode (a dummy cell): the
// current follows the applied potential at once, I = E / R.
class ResistorCell final : public Cell
{
  public:
    // Resistances below a milliohm (and not-a-number) are taken as a
    // milliohm, so the current stays finite.
    explicit ResistorCell(double ohms);

    void applyPotential(double t, double volts) override;
    void setConnected(double t, bool connected) override;
    double current(double t) override;
    double openCircuitPotential(double t) override;

    double resistance() const { return ohms_; }

  private:
    double ohms_;
    double volts_ = 0.0;
    bool connected_ = false;
};

// Resistances a dummy cell can have; shared by the cells that contain one.
double SaneResistance(double ohms);

} // namespace redox::electrochem
