#include "electrochem/MechanismCell.h"

#include "electrochem/ClampedExp.h"
#include "electrochem/Constants.h"

#include <algorithm>
#include <cmath>

namespace redox::electrochem
{


MechanismCell::MechanismCell(const Mechanism &mechanism, const MechanismNumerics &numerics)
    : m_(mechanism), numerics_(numerics), solver_(mechanism, numerics.firstStep)
{
    fA_ = kFaraday * m_.area;
    tau_ = m_.resistance * m_.doubleLayer * m_.area;
    applied_ = solver_.restPotential();
    last_.interface = applied_;
    before_ = last_;
}

double MechanismCell::openCircuitPotential(double)
{
    return solver_.restPotential();
}

double MechanismCell::step(int k) const
{
    const double grown = numerics_.firstStep * std::pow(numerics_.stepGrowth, k);
    return std::min(grown, numerics_.longestStep);
}

void MechanismCell::applyPotential(double t, double volts)
{
    if (!std::isfinite(volts) || volts == applied_)
        return;
    if (!connected_) {
        applied_ = volts;
        return;
    }
    settleAt(t);
    applied_ = volts;
    restartRegime();
}

void MechanismCell::setConnected(double t, bool connected)
{
    if (connected == connected_)
        return;
    if (!connected) {
        settleAt(t);
        connected_ = false;
        disconnectedAt_ = last_.t;
        return;
    }
    solver_.idle(t - disconnectedAt_);
    last_.t = std::max(t, last_.t);
    last_.interface = solver_.restPotential();
    last_.faradaic = 0;
    connected_ = true;
    restartRegime();
}

double MechanismCell::current(double t)
{
    if (!connected_)
        return 0;
    advanceTo(t);
    const double s = std::max(t - before_.t, 0.0);
    double i = before_.faradaic;
    if (sinceChange_ > 0)
        i += slope_ * (1 / std::sqrt(t - regimeTime_) - sinceChange_);
    else
        i += slope_ * s;
    if (chargeAmplitude_ != 0 && s / tau_ < kChargeCutoff)
        i += chargeAmplitude_ * std::exp(-s / tau_);
    if (filmAmplitude_ != 0 && s * filmDecay_ < kChargeCutoff)
        i += filmAmplitude_ * std::exp(-s * filmDecay_);
    return i;
}

void MechanismCell::advanceTo(double t)
{
    while (t > last_.t || regimeStart_) {
        computeNode(step(nextIndex_), last_.t > regimeTime_, true);
        ++nextIndex_;
        regimeStart_ = false;
    }
}

void MechanismCell::settleAt(double t)
{
    if (!connected_)
        return;
    while (last_.t + step(nextIndex_) <= t) {
        computeNode(step(nextIndex_), last_.t > regimeTime_, true);
        ++nextIndex_;
        regimeStart_ = false;
    }
    if (last_.t > t) {
        // A reading looked past the change; that node assumed the old
        // potential would stay, so take it back.
        solver_.undo();
        last_ = before_;
    }
    if (t > last_.t)
        computeNode(t - last_.t, last_.t > regimeTime_, false);
}

void MechanismCell::restartRegime()
{
    nextIndex_ = 0;
    regimeStart_ = true;
    regimeTime_ = last_.t;
    slope_ = 0;
    sinceChange_ = 0;
    chargeAmplitude_ = 0;
    filmAmplitude_ = 0;
}

void MechanismCell::computeNode(double dt, bool continuing, bool recurring)
{
    solver_.begin(dt, continuing, recurring);
    double interface = connected_ ? solveInterface(dt) : last_.interface;
    if (!std::isfinite(interface))
        interface = last_.interface;
    const double q = solver_.rate(interface);
    solver_.finish(interface);
    // The film's share of the current is carried exactly, apart from the
    // solution's, which is interpolated.
    const ReactionDiffusion::FilmStep &film = solver_.lastFilmStep();
    filmAmplitude_ = fA_ * film.rate;
    filmDecay_ = film.decay;
    filmEnd_ = film.decay * dt < kChargeCutoff ? filmAmplitude_ * std::exp(-film.decay * dt) : 0;
    before_ = last_;
    last_ = {before_.t + dt, interface, std::isfinite(q) ? fA_ * q - filmEnd_ : 0};
    updateInterval();
}

double MechanismCell::solveInterface(double dt) const
{
    // The double layer relaxes exactly over dt towards applied - Ru I_f, with
    // I_f at the end of the step:
    //   E = (1 - w) (applied - Ru I_f(E)) + w E_before,  w = exp(-dt / tau).
    const double w = tau_ > 0 ? std::exp(-dt / tau_) : 0;
    const double free = (1 - w) * applied_ + w * last_.interface;
    const double drop = (1 - w) * m_.resistance * fA_; // V per unit rate
    if (drop == 0)
        return free;
    // g(E) = E - free + drop * rate(E) rises with E and the rate is bounded:
    // widen a bracket until g changes sign, then Newton within it.
    auto g = [&](double e, double *dg) {
        double dq = 0;
        const double q = solver_.rate(e, dg ? &dq : nullptr);
        if (dg)
            *dg = 1 + drop * dq;
        return e - free + drop * q;
    };
    double lo = free, hi = free;
    for (double width = 0.01; g(lo, nullptr) > 0 && width < 1e3; width *= 2)
        lo = free - width;
    for (double width = 0.01; g(hi, nullptr) < 0 && width < 1e3; width *= 2)
        hi = free + width;
    double e = std::clamp(last_.interface, lo, hi);
    for (int iter = 0; iter < 100; ++iter) {
        double dg = 1;
        const double value = g(e, &dg);
        if (value == 0)
            break;
        (value > 0 ? hi : lo) = e;
        const double newton = e - value / dg;
        const bool inside = newton >= lo && newton <= hi && dg > 0;
        const double tolerance = 1e-10 * std::max(1.0, std::abs(e));
        if (inside && std::abs(newton - e) < tolerance)
            return newton;
        e = inside ? newton : 0.5 * (lo + hi);
        if (hi - lo < tolerance)
            break;
    }
    return e;
}

void MechanismCell::updateInterval()
{
    // As in the redox cell: after a change the faradaic current falls about
    // as 1/sqrt(time since the change); the first interval is a straight line.
    const double dt = last_.t - before_.t;
    const double rise = last_.faradaic - before_.faradaic;
    if (before_.t > regimeTime_) {
        sinceChange_ = 1 / std::sqrt(before_.t - regimeTime_);
        const double span = 1 / std::sqrt(last_.t - regimeTime_) - sinceChange_;
        slope_ = span != 0 ? rise / span : 0;
    } else {
        sinceChange_ = 0;
        slope_ = dt > 0 ? rise / dt : 0;
    }
    if (tau_ > 0) {
        const double target = applied_ - m_.resistance * (last_.faradaic + filmEnd_);
        chargeAmplitude_ = (target - before_.interface) / m_.resistance;
    } else {
        chargeAmplitude_ = 0;
    }
}

} // namespace redox::electrochem
