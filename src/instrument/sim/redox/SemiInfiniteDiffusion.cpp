#include "instrument/sim/redox/SemiInfiniteDiffusion.h"

#include <cmath>
#include <utility>

namespace redox::sim
{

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
    double part[4] = {0, 0, 0, 0};
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        for (std::size_t m = 0; m < 4; ++m) {
            decayed[j + m] = decay[j + m] * mem[j + m];
            part[m] += decayed[j + m];
        }
    }
    for (; j < n; ++j) {
        decayed[j] = decay[j] * mem[j];
        part[0] += decayed[j];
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
    for (std::size_t j = 0; j < n; ++j)
        out[j] = decayed[j] + before[j] * q0 + now[j] * q;
    now_ = 1 - now_;
    fluxBefore_ = lastFlux_;
    lastFlux_ = q;
}

void SemiInfiniteDiffusion::idle(double dt)
{
    if (dt > 0) {
        const std::vector<double> &rate = kernel_->rates();
        for (std::size_t j = 0; j < rate.size(); ++j)
            memory_[now_][j] *= std::exp(-rate[j] * dt);
    }
    lastFlux_ = 0;
    fluxBefore_ = 0;
}

void SemiInfiniteDiffusion::undo()
{
    now_ = 1 - now_;
    lastFlux_ = fluxBefore_;
}

} // namespace redox::sim
