/*
 * Builds PulseProgram descriptions that list every point's two phases, and places the sampling
 * windows inside a point using the first point's phase lengths. Both builders share Staircase, so
 * their points run from initial in signed steps.
 */
#include "technique/pulse/PulseWaveform.h"

#include "technique/cv/CvPlan.h"

#include <cmath>

namespace redox
{

double PulseProgram::windowEnd(int phase) const
{
    // An empty program puts every window edge at 0.
    if (points.empty())
        return 0;
    const auto &phases = points.front().phases;
    // Phase 0's window ends with the first phase, and phase 1's window ends at the end of the
    // point. An interval of 0.1 s with a pulse width of 0.05 s gives 0.05 and 0.1.
    return phase == 0 ? phases[0].duration : phases[0].duration + phases[1].duration;
}

double PulseProgram::pointDuration() const
{
    return windowEnd(1);
}

namespace
{

// The staircase from initial towards final, one potential per point.
std::vector<double> Staircase(double initial, double final, double step)
{
    const int steps = LegStepCount(final - initial, step);
    const double signedStep = final >= initial ? std::abs(step) : -std::abs(step);
    // The start counts as a point, so a staircase of steps steps holds steps + 1 potentials.
    std::vector<double> e(std::size_t(steps) + 1);
    for (int k = 0; k <= steps; ++k)
        e[std::size_t(k)] = initial + k * signedStep;
    return e;
}

} // namespace

PulseProgram DescribeDifferentialPulse(const DifferentialPulse &p)
{
    PulseProgram program;
    program.window = p.window;
    // Pulse less base.
    program.difference = 1;
    for (double base : Staircase(p.initial, p.final, p.step))
        program.points.push_back(
            {base, {{{base, p.interval - p.pulseWidth}, {base + p.amplitude, p.pulseWidth}}}});
    return program;
}

PulseProgram DescribeSquareWave(const SquareWave &p)
{
    PulseProgram program;
    program.window = p.window;
    // Forward less reverse.
    program.difference = -1;
    const double half = 0.5 / p.frequency;
    const double swing = p.final >= p.initial ? std::abs(p.amplitude) : -std::abs(p.amplitude);
    for (double stair : Staircase(p.initial, p.final, p.step))
        program.points.push_back({stair, {{{stair + swing, half}, {stair - swing, half}}}});
    return program;
}

} // namespace redox
