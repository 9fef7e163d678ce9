#include "electrochem/RedoxCell.h"

#include "electrochem/ClampedExp.h"
#include "electrochem/Constants.h"
#include "electrochem/Nernst.h"
#include "electrochem/RedoxPlan.h"

#include <algorithm>
#include <cmath>

namespace redox::electrochem
{


RedoxCell::RedoxCell(const RedoxParameters &parameters, const RedoxNumerics &numerics)
    : RedoxCell(parameters, std::make_shared<const DiffusionKernel>(numerics))
{
}

RedoxCell::RedoxCell(const RedoxParameters &parameters,
                     std::shared_ptr<const DiffusionKernel> kernel)
    : p_(Sanitized(parameters)), diffusion_(std::move(kernel), p_.diffusionOx, p_.diffusionRed)
{
    f_ = NernstFactor(p_);
    nFA_ = p_.electrons * kFaraday * p_.area;
    tau_ = p_.resistance * p_.doubleLayer * p_.area;
    invTau_ = tau_ > 0 ? 1 / tau_ : 0;
    applied_ = restPotential();
    last_.interface = applied_;
    before_ = last_;
}

double RedoxCell::restPotential() const
{
    const double ox = p_.concentrationOx, red = p_.concentrationRed;
    const double e0 = p_.formalPotential;
    if (ox <= 0 && red <= 0)
        return e0;
    if (ox <= 0)
        return e0 - kRestLimit;
    if (red <= 0)
        return e0 + kRestLimit;
    return e0 + std::clamp(std::log(ox / red) / f_, -kRestLimit, kRestLimit);
}

double RedoxCell::openCircuitPotential(double)
{
    return restPotential();
}

void RedoxCell::applyPotential(double t, double volts)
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

void RedoxCell::setConnected(double t, bool connected)
{
    if (connected == connected_)
        return;
    if (!connected) {
        settleAt(t);
        connected_ = false;
        disconnectedAt_ = last_.t;
        return;
    }
    // While the cell was open no current flowed: the layers relaxed towards
    // the bulk, and the double layer discharged to the rest potential.
    diffusion_.idle(t - disconnectedAt_);
    last_.t = std::max(t, last_.t);
    last_.interface = restPotential();
    last_.faradaic = 0;
    connected_ = true;
    restartRegime();
}

double RedoxCell::current(double t)
{
    if (!connected_)
        return 0;
    advanceTo(t);
    const double s = std::max(t - before_.t, 0.0);
    const double sinceNow = sinceChange_ > 0 ? 1 / std::sqrt(t - regimeTime_) : 0;
    if (recorder_)
        recorder_->noteReading(s, sinceNow);
    return interpolated(s, sinceNow);
}

double RedoxCell::interpolated(double s, double sinceNow) const
{
    double i = before_.faradaic;
    if (sinceChange_ > 0)
        i += slope_ * (sinceNow - sinceChange_);
    else
        i += slope_ * s;
    if (chargeAmplitude_ != 0 && s * invTau_ < kChargeCutoff)
        i += chargeAmplitude_ * std::exp(-s * invTau_);
    return i;
}

void RedoxCell::advanceTo(double t)
{
    while (t > last_.t || regimeStart_) {
        computeNode(diffusion_.scheduledStep(nextIndex_), nextIndex_);
        ++nextIndex_;
        regimeStart_ = false;
    }
}

void RedoxCell::settleAt(double t)
{
    if (!connected_)
        return;
    for (;;) {
        const double step = diffusion_.scheduledStep(nextIndex_);
        if (last_.t + step > t)
            break;
        computeNode(step, nextIndex_);
        ++nextIndex_;
        regimeStart_ = false;
    }
    if (last_.t > t) {
        // A reading looked past the change; that node assumed the old
        // potential would stay, so take it back.
        diffusion_.undo();
        last_ = before_;
        if (recorder_)
            recorder_->noteUndo();
    }
    if (t > last_.t)
        computeNode(t - last_.t, -1);
}

void RedoxCell::restartRegime()
{
    nextIndex_ = 0;
    regimeStart_ = true;
    regimeTime_ = last_.t;
    slope_ = 0;
    sinceChange_ = 0;
    chargeAmplitude_ = 0;
}

double RedoxCell::relaxation(double dt) const
{
    return tau_ > 0 ? std::exp(-dt * invTau_) : 0;
}

void RedoxCell::computeNode(double dt, int scheduleIndex)
{
    const SemiInfiniteDiffusion::Surface s =
        scheduleIndex >= 0 ? diffusion_.beginScheduled(scheduleIndex) : diffusion_.beginSingle(dt);
    solveNode(s, dt, relaxation(dt));
    updateInterval();
    if (recorder_)
        recorder_->noteNode(dt, scheduleIndex);
}

void RedoxCell::solveNode(const SemiInfiniteDiffusion::Surface &s, double dt, double relax)
{
    double q = 0;
    double interface = last_.interface;
    if (connected_)
        interface = solveInterface(s, relax, last_.interface, &q);
    if (!std::isfinite(q) || !std::isfinite(interface)) {
        q = 0;
        interface = last_.interface;
    }
    diffusion_.finish(q);
    before_ = last_;
    last_ = {before_.t + dt, interface, nFA_ * q};
}

void RedoxCell::updateInterval()
{
    // After a change of potential the faradaic current decays roughly as
    // 1/sqrt(time since the change), which interpolates far better in that
    // variable than in time itself; the first interval, which begins at the
    // change, is taken as a straight line.
    if (before_.t > regimeTime_)
        setInterval(1 / std::sqrt(before_.t - regimeTime_), 1 / std::sqrt(last_.t - regimeTime_));
    else
        setInterval(0, 0);
}

void RedoxCell::setInterval(double sinceBefore, double sinceLast)
{
    const double dt = last_.t - before_.t;
    const double rise = last_.faradaic - before_.faradaic;
    sinceChange_ = sinceBefore;
    if (sinceBefore > 0) {
        const double span = sinceLast - sinceBefore;
        slope_ = span != 0 ? rise / span : 0;
    } else {
        slope_ = dt > 0 ? rise / dt : 0;
    }
    // Over the interval the double layer charges towards the potential that
    // leaves the new faradaic current flowing through Ru.
    if (tau_ > 0) {
        const double target = applied_ - p_.resistance * last_.faradaic;
        chargeAmplitude_ = (target - before_.interface) / p_.resistance;
    } else {
        chargeAmplitude_ = 0;
    }
}

double RedoxCell::netOxidationRate(const SemiInfiniteDiffusion::Surface &s, double ox, double red,
                                   double interface, double *derivative) const
{
    const double x = f_ * (interface - p_.formalPotential);
    const double alpha = p_.transferCoefficient;
    const double ka = p_.rateConstant * clampedExp((1 - alpha) * x);
    const double kc = p_.rateConstant * clampedExp(-alpha * x);
    // The flux itself moves the surface concentrations: ox + oxPerFlux * q and
    // red - redPerFlux * q, solved for q.
    const double num = ka * red - kc * ox;
    const double den = 1 + ka * s.redPerFlux + kc * s.oxPerFlux;
    const double q = num / den;
    if (derivative) {
        const double dNum = f_ * ((1 - alpha) * ka * red + alpha * kc * ox);
        const double dDen = f_ * ((1 - alpha) * ka * s.redPerFlux - alpha * kc * s.oxPerFlux);
        *derivative = (dNum - q * dDen) / den;
    }
    return q;
}

double RedoxCell::solveInterface(const SemiInfiniteDiffusion::Surface &s, double relax,
                                 double interfaceBefore, double *q) const
{
    // The double layer relaxes exactly over dt towards applied - Ru * I_f, with
    // I_f taken at the end of the step:
    //   E = (1 - w) (applied - Ru I_f(E)) + w E_before,  w = exp(-dt / tau).
    const double w = relax;
    const double free = (1 - w) * applied_ + w * interfaceBefore;
    const double drop = (1 - w) * p_.resistance * nFA_; // V per unit rate
    // The surface concentrations before the step's own flux moves them.
    const double ox = std::max(p_.concentrationOx + s.oxBase, 0.0);
    const double red = std::max(p_.concentrationRed + s.redBase, 0.0);
    if (drop == 0) {
        *q = netOxidationRate(s, ox, red, free, nullptr);
        return free;
    }

    // g(E) = E - free + drop * q(E) rises with E; q is bounded by what the
    // surface concentrations can deliver, which brackets the root.
    const double qMax = s.redPerFlux > 0 ? red / s.redPerFlux : 0;
    const double qMin = s.oxPerFlux > 0 ? -ox / s.oxPerFlux : 0;
    double lo = free - drop * qMax;
    double hi = free - drop * qMin;
    double e = std::clamp(interfaceBefore, lo, hi);
    double rate = 0;
    for (int iter = 0; iter < 100; ++iter) {
        double dq = 0;
        rate = netOxidationRate(s, ox, red, e, &dq);
        const double g = e - free + drop * rate;
        if (g == 0)
            break;
        if (g > 0)
            hi = e;
        else
            lo = e;
        const double newton = e - g / (1 + drop * dq);
        const bool inside = newton >= lo && newton <= hi;
        const double tolerance = 1e-10 * std::max(1.0, std::abs(e));
        if (inside && std::abs(newton - e) < tolerance) {
            // Converged to below 0.1 nV; the rate follows the last correction
            // to first order.
            rate += dq * (newton - e);
            e = newton;
            break;
        }
        e = inside ? newton : 0.5 * (lo + hi);
        if (hi - lo < tolerance) {
            rate = netOxidationRate(s, ox, red, e, nullptr);
            break;
        }
    }
    *q = rate;
    return e;
}

} // namespace redox::electrochem
