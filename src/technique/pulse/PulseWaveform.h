#pragma once

#include <array>
#include <vector>

namespace redox
{

// One stretch of a pulse waveform at a constant potential.
struct PulsePhase {
    double potential = 0; // V
    double duration = 0;  // s
};

// One point of a pulse voltammogram: two phases, the current sampled in a
// window at the end of each, the point's current their difference.
struct PulsePoint {
    double potential = 0; // V, the plot's x: the base or staircase potential
    std::array<PulsePhase, 2> phases;
};

// A pulse run as a pure description: every point's phases and where its
// current is sampled. Both techniques keep the phase lengths from point to
// point, so the windows lie at the same place in every point.
struct PulseProgram {
    std::vector<PulsePoint> points;
    double window = 0; // s, at the end of each phase
    // +1: the second window's mean less the first's (differential pulse:
    // pulse less base); -1: the first less the second (square wave: forward
    // less reverse).
    int difference = 1;

    // From the point's start (s): where each phase's window begins and ends.
    double windowStart(int phase) const { return windowEnd(phase) - window; }
    double windowEnd(int phase) const;
    double pointDuration() const;
};

// Differential pulse: a staircase of base potentials from `initial` towards
// `final`, and on each a pulse of `amplitude` (signed: its sign, not the
// direction of the staircase, says which way the pulse goes) for
// `pulseWidth` at the end of each `interval`. The current just before the
// pulse is subtracted from the current at its end.
struct DifferentialPulse {
    double initial = 0;    // V
    double final = 0;      // V
    double step = 0;       // V, the staircase's step, > 0
    double amplitude = 0;  // V, signed
    double pulseWidth = 0; // s
    double interval = 0;   // s, from one pulse to the next
    double window = 0;     // s
};

// Square wave (Osteryoung): on each staircase potential a forward half
// period at the staircase plus `amplitude` in the direction of the
// staircase, then a reverse half period as far on the other side; the
// staircase moves by `step` at each period. The net current is the forward
// less the reverse one.
struct SquareWave {
    double initial = 0;   // V
    double final = 0;     // V
    double step = 0;      // V, > 0
    double amplitude = 0; // V, half the peak-to-peak, > 0
    double frequency = 0; // Hz
    double window = 0;    // s
};

// The points from `initial` on, as many steps as reach `final` to the
// nearest step. Take only parameters that PulseProblem passes.
PulseProgram DescribeDifferentialPulse(const DifferentialPulse &p);
PulseProgram DescribeSquareWave(const SquareWave &p);

} // namespace redox
