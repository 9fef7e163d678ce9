#pragma once

#include "electrochem/Cell.h"

namespace redox::electrochem
{

// Nothing between the electrodes: no current at any potential, and an open
// circuit potential of 0 V.
class OpenCell final : public Cell
{
  public:
    void applyPotential(double, double) override {}
    void setConnected(double, bool) override {}
    double current(double) override { return 0.0; }
    double openCircuitPotential(double) override { return 0.0; }
};

} // namespace redox::electrochem
