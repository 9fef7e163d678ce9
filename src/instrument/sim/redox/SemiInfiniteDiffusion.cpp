/*
 * Steps the per-term memory of the diffusion kernel. begin() decays each term's memory with the
 * step's weights and sums the terms into the history part of Phi. It then returns the surface
 * concentrations as functions of the still unknown flux at the end of the step. finish(q) writes
 * the new memory into the other of two buffers and switches to it, which is what lets undo() go
 * back one step. Every finish needs a begin before it, and the weights handed to begin must still
 * exist when finish runs.
 */
#include "instrument/sim/redox/SemiInfiniteDiffusion.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace redox::sim
{

namespace
{

// Every step passes over all terms twice and a fit takes tens of thousands
// of steps per curve; two terms at a time halve that work. Each lane does
// exactly the arithmetic of the plain loop, so the results do not move.
using Pair = double __attribute__((vector_size(2 * sizeof(double))));

// memcpy places no alignment demand on the vector data, as a direct vector load would.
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
    // All memory starts at zero: no past flux, so both forms sit at their bulk values.
    const std::size_t n = std::size_t(kernel_->terms());
    memory_[0].assign(n, 0.0);
    memory_[1].assign(n, 0.0);
    decayed_.assign(n, 0.0);
}

SemiInfiniteDiffusion::Surface SemiInfiniteDiffusion::begin(const StepWeights &w)
{
    const double *__restrict mem = memory_[now_].data();
    const double *__restrict decay = w.decay.data();
    double *__restrict decayed = decayed_.data();
    const std::size_t n = decayed_.size();
    // Four partial sums keep the additions from waiting on each other.
    Pair low = {0, 0}, high = {0, 0};
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const Pair a = load(decay + j) * load(mem + j);
        const Pair b = load(decay + j + 2) * load(mem + j + 2);
        store(decayed + j, a);
        store(decayed + j + 2, b);
        low += a;
        high += b;
    }
    // Leftover terms, when their number is not a multiple of four, go into the first partial sum.
    double part[4] = {low[0], low[1], high[0], high[1]};
    for (; j < n; ++j) {
        decayed[j] = decay[j] * mem[j];
        part[0] += decayed[j];
    }
    const double history = (part[0] + part[1]) + (part[2] + part[3]);
    // Adds the step's own share from the flux at its start; the share from the end flux is
    // returned as the PerFlux parts.
    const double phi = history + w.localBefore * lastFlux_;
    // Phi raises the oxidised form and lowers the reduced one, each scaled by 1/sqrt(D) of that
    // form.
    surface_ = {phi * invSqrtDOx_, w.localNow * invSqrtDOx_, -phi * invSqrtDRed_,
                w.localNow * invSqrtDRed_};
    // Kept for finish(); after beginSingle it points at single_, which the next beginSingle
    // overwrites.
    pending_ = &w;
    return surface_;
}

SemiInfiniteDiffusion::Surface SemiInfiniteDiffusion::beginScheduled(int k)
{
    return begin(kernel_->scheduledWeights(k));
}

SemiInfiniteDiffusion::Surface SemiInfiniteDiffusion::beginSingle(double dt)
{
    kernel_->fillTimeLinear(dt, single_);
    return begin(single_);
}

void SemiInfiniteDiffusion::finish(double q)
{
    const StepWeights &w = *pending_;
    double *__restrict out = memory_[1 - now_].data();
    const double *__restrict decayed = decayed_.data();
    const double *__restrict before = w.fromBefore.data();
    const double *__restrict now = w.fromNow.data();
    const double q0 = lastFlux_;
    const std::size_t n = decayed_.size();
    const Pair fluxBefore = {q0, q0}, flux = {q, q};
    std::size_t j = 0;
    for (; j + 2 <= n; j += 2)
        store(out + j, load(decayed + j) + load(before + j) * fluxBefore + load(now + j) * flux);
    for (; j < n; ++j)
        out[j] = decayed[j] + before[j] * q0 + now[j] * q;
    // The buffer just left holds the memory from before this step; undo() switches back to it.
    now_ = 1 - now_;
    fluxBefore_ = lastFlux_;
    lastFlux_ = q;
}

void SemiInfiniteDiffusion::idle(double dt)
{
    if (dt > 0) {
        const std::vector<double> &rate = kernel_->rates();
        // With no flux each term only decays, and exp(-rate * dt) does that for any dt in one go.
        for (std::size_t j = 0; j < rate.size(); ++j)
            memory_[now_][j] *= std::exp(-rate[j] * dt);
    }
    // The next step starts from zero flux.
    lastFlux_ = 0;
    fluxBefore_ = 0;
}

void SemiInfiniteDiffusion::undo()
{
    // Only the buffer from before the last finish is kept, so one level of undo is all there is.
    now_ = 1 - now_;
    lastFlux_ = fluxBefore_;
}

} // namespace redox::sim
