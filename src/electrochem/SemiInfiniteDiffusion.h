#pragma once

#include "electrochem/DiffusionKernel.h"

#include <memory>
#include <vector>

namespace redox::electrochem
{

// Semi-infinite linear diffusion of both forms of the couple from a uniform
// bulk, solved at the electrode surface only. For a planar electrode the
// surface concentrations follow from the flux history alone:
//
//   c_ox(0, t)  = c_ox*  + Phi(t) / sqrt(D_ox)
//   c_red(0, t) = c_red* - Phi(t) / sqrt(D_red)
//   Phi(t) = integral of q(s) / sqrt(pi (t - s)) ds over the past,
//
// q being the net oxidation rate (mol cm-2 s-1). No space grid is needed and
// nothing about diffusion is approximated but the time integral. The kernel
// (DiffusionKernel) is a sum of decaying exponentials, each of which carries
// its part of the history in one number, so a time step costs one pass over a
// few dozen terms however long the history is.
//
// A step runs in two halves because the surface flux is not known in advance:
// begin() tells how each form's surface concentration depends on the flux at
// the end of the step; the caller solves its kinetics and passes that flux to
// finish().
class SemiInfiniteDiffusion
{
  public:
    // Surface concentration deviations from the bulk at the end of the step:
    // oxBase + oxPerFlux * q for the oxidised form, redBase - redPerFlux * q
    // for the reduced form.
    struct Surface {
        double oxBase, oxPerFlux;
        double redBase, redPerFlux;
    };
    using StepWeights = DiffusionKernel::StepWeights;

    SemiInfiniteDiffusion(const RedoxNumerics &numerics, double diffusionOx, double diffusionRed);
    SemiInfiniteDiffusion(std::shared_ptr<const DiffusionKernel> kernel, double diffusionOx,
                          double diffusionRed);
    // The state points into its own weights.
    SemiInfiniteDiffusion(const SemiInfiniteDiffusion &) = delete;
    SemiInfiniteDiffusion &operator=(const SemiInfiniteDiffusion &) = delete;

    // Length (s) of step k after a change of potential (k = 0 is the first).
    double scheduledStep(int k) const { return kernel_->scheduledStep(k); }

    Surface beginScheduled(int k);
    // A step of any length with the flux linear in time, for the step up to an
    // instant that is not on the schedule.
    Surface beginSingle(double dt);
    // A step whose weights were worked out beforehand; they must stay alive
    // until the step after the next has finished.
    Surface begin(const StepWeights &w);
    void finish(double q);

    // Open circuit for dt: no flux, the layers relax.
    void idle(double dt);

    // Goes back to the state before the last finish(); one level only.
    void undo();

    int terms() const { return kernel_->terms(); }

  private:
    std::shared_ptr<const DiffusionKernel> kernel_;
    StepWeights single_[2];
    double invSqrtDOx_, invSqrtDRed_;

    // Memory per term (weight times the decayed flux integral), now and before
    // the last step: base_[i] + fromNow * lastFlux, with the fromNow weights of
    // the step that ended there.
    std::vector<double> base_[2];
    int now_ = 0;
    const double *fromNow_, *fromNowBefore_;
    std::vector<double> zeros_;
    double lastFlux_ = 0, fluxBefore_ = 0;
    const StepWeights *pending_ = nullptr;
    Surface surface_{};
};

} // namespace redox::electrochem
