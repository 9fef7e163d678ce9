#pragma once

#include <vector>

namespace redox::sim
{

// How finely the redox cell resolves time and the memory of diffusion.
struct RedoxNumerics {
    double firstStep = 1e-6;     // s, the first time step after a change of potential
    double stepGrowth = 1.5;     // ratio of consecutive time steps after it
    double longestStep = 10;     // s
    double kernelSpacing = 0.35; // spacing of the exponential sum for 1/sqrt(pi t), see below
    double shortestLag = 1e-7;   // s, the sum is exact from this lag on...
    double memory = 1e5;         // s, ...up to this one, where it has lost 0.1 %
};

// Semi-infinite linear diffusion of both forms of the couple from a uniform
// bulk, solved at the electrode surface only. For a planar electrode the
// surface concentrations follow from the flux history alone:
//
//   c_ox(0, t)  = c_ox*  + Phi(t) / sqrt(D_ox)
//   c_red(0, t) = c_red* - Phi(t) / sqrt(D_red)
//   Phi(t) = integral of q(s) / sqrt(pi (t - s)) ds over the past,
//
// q being the net oxidation rate (mol cm-2 s-1). No space grid is needed and
// nothing about diffusion is approximated but the time integral. The kernel is
// written as a sum of decaying exponentials (the trapezoid rule on
// 1/sqrt(pi t) = 2/pi * integral of exp(-t e^2y) e^y dy), each of which carries
// its part of the history in one number, so a time step costs one pass over a
// few dozen terms however long the history is.
//
// Time steps follow a schedule restarted at every change of potential: steps
// growing from `firstStep` by `stepGrowth` up to `longestStep`. After a change
// the flux falls roughly like 1/sqrt(time since the change), so within a step
// the flux is taken linear in that variable rather than in time: exact for a
// Cottrell decay on top of a constant, which is what a staircase produces. The
// first step after a change takes the flux as a pure 1/sqrt decay.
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

    SemiInfiniteDiffusion(const RedoxNumerics &numerics, double diffusionOx, double diffusionRed);

    // Length (s) of step k after a change of potential (k = 0 is the first).
    double scheduledStep(int k) const;

    Surface beginScheduled(int k);
    // A step of any length with the flux linear in time, for the step up to an
    // instant that is not on the schedule.
    Surface beginSingle(double dt);
    void finish(double q);

    // Open circuit for dt: no flux, the layers relax.
    void idle(double dt);

    // Goes back to the state before the last finish(); one level only.
    void undo();

    int terms() const { return int(rate_.size()); }

  private:
    struct Weights {
        std::vector<double> decay;      // exp(-rate * step)
        std::vector<double> fromBefore; // added memory per unit flux at the step's start
        std::vector<double> fromNow;    // ... and at its end
        double localBefore = 0;         // the step's own part of Phi, likewise
        double localNow = 0;
    };

    Weights singularFirst(double h) const;
    Weights sqrtLinear(double a, double b) const;
    Weights timeLinear(double h) const;
    void fillTimeLinear(double h, Weights &w) const;
    Surface begin(const Weights &w);

    std::vector<double> rate_, weight_; // the exponential sum
    std::vector<double> steps_;
    std::vector<Weights> table_; // per scheduled step; the last repeats
    Weights single_;
    double invSqrtDOx_, invSqrtDRed_;

    // Memory per term (weight times the decayed flux integral), now and before
    // the last step.
    std::vector<double> memory_[2];
    int now_ = 0;
    std::vector<double> decayed_;
    double lastFlux_ = 0, fluxBefore_ = 0;
    const Weights *pending_ = nullptr;
    Surface surface_{};
};

} // namespace redox::sim
