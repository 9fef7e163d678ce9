/*
 * A dummy cell whose current is the applied potential divided by a fixed resistance while
 * connected, and zero otherwise.
 */
#include "electrochem/ResistorCell.h"

#include <cmath>

namespace redox::electrochem
{

double SaneResistance(double ohms)
{
    constexpr double MinOhms = 1e-3;
    // NaN fails this comparison and so also becomes 1e-3.
    return ohms >= MinOhms ? ohms : MinOhms;
}

ResistorCell::ResistorCell(double ohms) : ohms_(SaneResistance(ohms)) {}

void ResistorCell::applyPotential(double, double volts)
{
    // Non-finite potentials count as 0 V.
    volts_ = std::isfinite(volts) ? volts : 0.0;
}

void ResistorCell::setConnected(double, bool connected)
{
    connected_ = connected;
}

double ResistorCell::current(double)
{
    return connected_ ? volts_ / ohms_ : 0.0;
}

double ResistorCell::openCircuitPotential(double)
{
    return 0.0;
}

} // namespace redox::electrochem
