/*
 * Models a series RC cell in closed form: each potential or connection change restarts an
 * exponential segment from the capacitor's voltage at that time.
 */
#include "electrochem/RcCell.h"

#include "electrochem/ResistorCell.h"

#include <cmath>

namespace redox::electrochem
{

RcCell::RcCell(double ohms, double farads) : ohms_(SaneResistance(ohms))
{
    const double c = farads > 0.0 ? farads : 0.0;
    tau_ = ohms_ * c;
    // Zero times infinity gives NaN; the cell then behaves as having no time constant.
    if (std::isnan(tau_))
        tau_ = 0.0;
}

double RcCell::capacitorVolts(double t) const
{
    if (!connected_)
        return startVolts_;
    // A reading before the segment's start counts as no time elapsed.
    const double dt = t > segmentStart_ ? t - segmentStart_ : 0.0;
    double remaining;
    if (tau_ > 0.0)
        remaining = std::exp(-dt / tau_); // an infinite tau keeps all of it
    else
        remaining = dt > 0.0 ? 0.0 : 1.0;
    return volts_ + (startVolts_ - volts_) * remaining;
}

void RcCell::restart(double t)
{
    // This is read before segmentStart_ moves, so the capacitor voltage stays continuous across
    // the change.
    startVolts_ = capacitorVolts(t);
    segmentStart_ = t;
}

void RcCell::applyPotential(double t, double volts)
{
    restart(t);
    volts_ = std::isfinite(volts) ? volts : 0.0;
}

void RcCell::setConnected(double t, bool connected)
{
    restart(t);
    connected_ = connected;
}

double RcCell::current(double t)
{
    if (!connected_)
        return 0.0;
    return (volts_ - capacitorVolts(t)) / ohms_;
}

double RcCell::openCircuitPotential(double t)
{
    return capacitorVolts(t);
}

} // namespace redox::electrochem
