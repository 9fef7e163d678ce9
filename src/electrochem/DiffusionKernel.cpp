#include "electrochem/DiffusionKernel.h"

#include "electrochem/Dawson.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace redox::electrochem
{

namespace
{

constexpr int kMaxScheduledSteps = 2000;
constexpr int kMaxTerms = 1000;
// exp(-40) is below any accuracy asked of the sum.
constexpr double kNegligibleDecay = 40;

double sqrtPi()
{
    return std::sqrt(std::numbers::pi);
}

} // namespace

DiffusionKernel::DiffusionKernel(const RedoxNumerics &numerics)
{
    // The fastest term must have died out at the shortest lag; the slowest
    // ones are left out where the missing tail, about 2/pi * e^ymin, reaches
    // 0.1 % of the kernel at the memory's end.
    const double dy = std::clamp(numerics.kernelSpacing, 0.01, 2.0);
    const double yMax = 0.5 * std::log(kNegligibleDecay / numerics.shortestLag);
    const double yMin = std::log(1e-3 * sqrtPi() / (2 * std::sqrt(numerics.memory)));
    for (double y = yMax; y >= yMin && int(rate_.size()) < kMaxTerms; y -= dy) {
        rate_.push_back(std::exp(2 * y));
        weight_.push_back(2 / std::numbers::pi * dy * std::exp(y));
    }

    const double growth = std::max(numerics.stepGrowth, 1.0);
    const double longest = std::max(numerics.longestStep, numerics.firstStep);
    double dt = numerics.firstStep;
    steps_.push_back(dt);
    while (dt < longest && int(steps_.size()) < kMaxScheduledSteps) {
        dt = std::min(dt * growth, longest);
        steps_.push_back(dt);
    }

    // Once the steps are long and equal, the flux within one is as good as
    // linear in time, and one set of weights serves all that follow.
    table_.push_back(singularFirst(steps_[0]));
    double start = steps_[0];
    for (std::size_t k = 1; k + 1 < steps_.size(); ++k) {
        table_.push_back(sqrtLinear(start, start + steps_[k]));
        start += steps_[k];
    }
    table_.emplace_back();
    fillTimeLinear(steps_.back(), table_.back());
}

double DiffusionKernel::scheduledStep(int k) const
{
    return steps_[std::min<std::size_t>(std::size_t(k), steps_.size() - 1)];
}

const DiffusionKernel::StepWeights &DiffusionKernel::scheduledWeights(int k) const
{
    return table_[std::min<std::size_t>(std::size_t(k), table_.size() - 1)];
}

DiffusionKernel::StepWeights DiffusionKernel::singularFirst(double h) const
{
    // Flux q * sqrt(h / s) at time s into the step, q being the flux at its end.
    StepWeights w;
    w.localNow = std::sqrt(std::numbers::pi * h);
    for (std::size_t j = 0; j < rate_.size(); ++j) {
        const double l = rate_[j];
        w.decay.push_back(std::exp(-l * h));
        w.fromBefore.push_back(0);
        w.fromNow.push_back(weight_[j] * 2 * std::sqrt(h / l) * Dawson(std::sqrt(l * h)));
    }
    return w;
}

DiffusionKernel::StepWeights DiffusionKernel::sqrtLinear(double a, double b) const
{
    // The step runs from a to b after the change; the flux is linear in
    // sigma = 1/sqrt(s) between its values at a and b. With the kernel g, the
    // weights follow from I0 = integral g ds and I1 = integral sigma g ds.
    const double sa = 1 / std::sqrt(a), sb = 1 / std::sqrt(b);
    const double span = sa - sb;
    const double h = b - a;
    StepWeights w;
    {
        // g = 1/sqrt(pi (b - s)): I1 = 2 acos(sqrt(a/b)) / sqrt(pi).
        const double i0 = 2 * std::sqrt(h) / sqrtPi();
        const double i1 = 2 * std::atan2(std::sqrt(h), std::sqrt(a)) / sqrtPi();
        w.localBefore = (i1 - sb * i0) / span;
        w.localNow = (sa * i0 - i1) / span;
    }
    for (std::size_t j = 0; j < rate_.size(); ++j) {
        // g = exp(-l (b - s)): I1 = 2/sqrt(l) (F(sqrt(l b)) - e^(-l h) F(sqrt(l a))).
        const double l = rate_[j];
        const double decay = std::exp(-l * h);
        const double i0 = -std::expm1(-l * h) / l;
        const double i1 =
            2 / std::sqrt(l) * (Dawson(std::sqrt(l * b)) - decay * Dawson(std::sqrt(l * a)));
        w.decay.push_back(decay);
        w.fromBefore.push_back(weight_[j] * (i1 - sb * i0) / span);
        w.fromNow.push_back(weight_[j] * (sa * i0 - i1) / span);
    }
    return w;
}

void DiffusionKernel::fillTimeLinear(double h, StepWeights &w) const
{
    const double local = 2 * std::sqrt(h) / sqrtPi();
    w.localBefore = local / 3;
    w.localNow = 2 * local / 3;
    const std::size_t n = rate_.size();
    w.decay.resize(n);
    w.fromBefore.resize(n);
    w.fromNow.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        // whole = integral of exp(-l (h - s)) ds over the step, rising = the
        // same with the weight s/h, both in closed form; short of z = 1e-3 the
        // closed forms cancel badly and their series take over.
        const double l = rate_[j];
        const double z = l * h;
        double decay, whole, rising;
        if (z < 1e-3) {
            decay = 1 - z * (1 - z / 2 * (1 - z / 3));
            whole = h * (1 - z / 2 * (1 - z / 3 * (1 - z / 4)));
            rising = h * (0.5 - z / 6 + z * z / 24);
        } else {
            decay = z < kNegligibleDecay ? std::exp(-z) : 0;
            whole = (1 - decay) / l;
            rising = (1 - (1 - decay) / z) / l;
        }
        w.decay[j] = decay;
        w.fromBefore[j] = weight_[j] * (whole - rising);
        w.fromNow[j] = weight_[j] * rising;
    }
}

} // namespace redox::electrochem
