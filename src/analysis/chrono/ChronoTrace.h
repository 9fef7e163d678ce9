#pragma once

#include <vector>

namespace redox
{

// What a point's current stands for. A window at the end of each sampling
// interval gives the current at the point's time; the run's whole-interval
// average gives the mean over the interval that ends there, which carries
// the charge of the double layer's spike at a step as the short window
// cannot.
enum class CurrentSampling { AtTime, IntervalMean };

// A chronoamperometry run: current against time, with the potential steps.
struct ChronoTrace {
    std::vector<double> time;    // s, on the run's clock
    std::vector<double> current; // A, oxidation positive
    std::vector<double> steps;   // s, when each potential step began, in order
    CurrentSampling sampling = CurrentSampling::AtTime;
};

// What turns a slope into a diffusion coefficient.
struct ElectrodeAmount {
    double electrons = 1;
    double area = 0;          // cm2
    double concentration = 0; // mol/cm3 of the species the first step converts
};

// The step that the point at `time` belongs to: the last one that began
// before it (a point at the very instant of a step, or a rounding past it,
// ends the interval before it); -1 before the first.
int StepOf(const ChronoTrace &trace, double time);

} // namespace redox
