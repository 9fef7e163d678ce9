#include "electrochem/SemiInfiniteDiffusion.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace redox::electrochem
{

namespace
{

// Every step passes over all terms twice and a fit takes tens of thousands
// of steps per curve; two terms at a time halve that work. Each lane does
// exactly the arithmetic of the plain loop, so the results do not move.
using Pair = double __attribute__((vector_size(2 * sizeof(double))));

Pair load(const double *p)
{
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store(double *p, Pair v)
{
    std::memcpy(p, &v, sizeof v);
}

} // namespace

SemiInfiniteDiffusion::SemiInfiniteDiffusion(const RedoxNumerics &numerics, double diffusionOx,
                                             double diffusionRed)
    : SemiInfiniteDiffusion(std::make_shared<const DiffusionKernel>(numerics), diffusionOx,
                            diffusionRed)
{
}

SemiInfiniteDiffusion::SemiInfiniteDiffusion(std::shared_ptr<const DiffusionKernel> kernel,
                                             double diffusionOx, double diffusionRed)
    : kernel_(std::move(kernel)), invSqrtDOx_(1 / std::sqrt(diffusionOx)),
      invSqrtDRed_(1 / std::sqrt(diffusionRed))
{
    const std::size_t n = std::size_t(kernel_->terms());
    base_[0].assign(n, 0.0);
    base_[1].assign(n, 0.0);
    zeros_.assign(n, 0.0);
    fromNow_ = fromNowBefore_ = zeros_.data();
}

SemiInfiniteDiffusion::Surface SemiInfiniteDiffusion::begin(const StepWeights &w)
{
    // The memory is base + fromNow * lastFlux, the last step's end flux
    // added only here, where the next step reads it: one pass per step
    // instead of two, with the same roundings as adding it at once.
    const double *__restrict base = base_[now_].data();
    const double *__restrict last = fromNow_;
    const double *__restrict decay = w.decay.data();
    const double *__restrict before = w.fromBefore.data();
    double *__restrict next = base_[1 - now_].data();
    const double q0 = lastFlux_;
    const std::size_t n = zeros_.size();
    // Four partial sums keep the additions from waiting on each other.
    const Pair flux = {q0, q0};
    Pair low = {0, 0}, high = {0, 0};
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const Pair a = load(decay + j) * (load(base + j) + load(last + j) * flux);
        const Pair b = load(decay + j + 2) * (load(base + j + 2) + load(last + j + 2) * flux);
        store(next + j, a + load(before + j) * flux);
        store(next + j + 2, b + load(before + j + 2) * flux);
        low += a;
        high += b;
    }
    double part[4] = {low[0], low[1], high[0], high[1]};
    for (; j < n; ++j) {
        const double decayed = decay[j] * (base[j] + last[j] * q0);
        next[j] = decayed + before[j] * q0;
        part[0] += decayed;
    }
    const double history = (part[0] + part[1]) + (part[2] + part[3]);
    const double phi = history + w.localBefore * lastFlux_;
    surface_ = {phi * invSqrtDOx_, w.localNow * invSqrtDOx_, -phi * invSqrtDRed_,
                w.localNow * invSqrtDRed_};
    pending_ = &w;
    return surface_;
}

SemiInfiniteDiffusion::Surface SemiInfiniteDiffusion::beginScheduled(int k)
{
    return begin(kernel_->scheduledWeights(k));
}

SemiInfiniteDiffusion::Surface SemiInfiniteDiffusion::beginSingle(double dt)
{
    // The memory still refers to the last step's weights, which may be the
    // other single step's.
    StepWeights &w = fromNow_ == single_[0].fromNow.data() ? single_[1] : single_[0];
    kernel_->fillTimeLinear(dt, w);
    return begin(w);
}

void SemiInfiniteDiffusion::finish(double q)
{
    now_ = 1 - now_;
    fromNowBefore_ = fromNow_;
    fromNow_ = pending_->fromNow.data();
    fluxBefore_ = lastFlux_;
    lastFlux_ = q;
}

void SemiInfiniteDiffusion::idle(double dt)
{
    std::vector<double> &memory = base_[now_];
    for (std::size_t j = 0; j < memory.size(); ++j)
        memory[j] = memory[j] + fromNow_[j] * lastFlux_;
    if (dt > 0) {
        const std::vector<double> &rate = kernel_->rates();
        for (std::size_t j = 0; j < rate.size(); ++j)
            memory[j] *= std::exp(-rate[j] * dt);
    }
    fromNow_ = fromNowBefore_ = zeros_.data();
    lastFlux_ = 0;
    fluxBefore_ = 0;
}

void SemiInfiniteDiffusion::undo()
{
    now_ = 1 - now_;
    fromNow_ = fromNowBefore_;
    lastFlux_ = fluxBefore_;
}

} // namespace redox::electrochem
