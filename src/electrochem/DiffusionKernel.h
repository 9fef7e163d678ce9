#pragma once

#include <vector>

namespace redox::electrochem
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

// The diffusion kernel 1/sqrt(pi t) written as a sum of decaying
// exponentials (the trapezoid rule on 1/sqrt(pi t) = 2/pi * integral of
// exp(-t e^2y) e^y dy), the schedule of time steps after a change of
// potential, and what each scheduled step adds to every term of the sum.
// All of it follows from the numerics alone, not from the cell: a fit that
// computes the same cell with many parameters builds it once and shares it.
//
// Time steps grow from `firstStep` by `stepGrowth` up to `longestStep`.
// After a change the flux falls roughly like 1/sqrt(time since the change),
// so within a step the flux is taken linear in that variable rather than in
// time: exact for a Cottrell decay on top of a constant, which is what a
// staircase produces. The first step after a change takes the flux as a
// pure 1/sqrt decay.
class DiffusionKernel
{
  public:
    // What one step adds to each term's memory, per unit flux at its start
    // and at its end, and the step's own share of the integral.
    struct StepWeights {
        std::vector<double> decay;      // exp(-rate * step)
        std::vector<double> fromBefore; // added memory per unit flux at the step's start
        std::vector<double> fromNow;    // ... and at its end
        double localBefore = 0;         // the step's own part of Phi, likewise
        double localNow = 0;
    };

    explicit DiffusionKernel(const RedoxNumerics &numerics);

    int terms() const { return int(rate_.size()); }
    const std::vector<double> &rates() const { return rate_; }

    // Length (s) of step k after a change of potential (k = 0 is the first).
    double scheduledStep(int k) const;
    const StepWeights &scheduledWeights(int k) const;

    // A step of any length with the flux linear in time, for the step up to
    // an instant that is not on the schedule.
    void fillTimeLinear(double h, StepWeights &w) const;

  private:
    StepWeights singularFirst(double h) const;
    StepWeights sqrtLinear(double a, double b) const;

    std::vector<double> rate_, weight_; // the exponential sum
    std::vector<double> steps_;
    std::vector<StepWeights> table_; // per scheduled step; the last repeats
};

} // namespace redox::electrochem
