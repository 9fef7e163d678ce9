/*
 * Builds the compact PulseStaircase from each technique's parameters and walks it during a run.
 * PulseSteps moves an index along the staircase and, after each move, recomputes the two phases to
 * apply. Stairs counts steps with the same LegStepCount and sign rule that Staircase in the
 * waveform description uses.
 */
#include "technique/pulse/PulseSteps.h"

#include "technique/cv/CvPlan.h"

#include <cmath>

namespace redox
{

namespace
{

PulseStaircase Stairs(double initial, double final, double step)
{
    PulseStaircase s;
    s.initial = initial;
    // The step takes its sign from the direction. Initial 0.1, final 0.7 and step 0.005 give
    // +0.005; swapping initial and final gives -0.005.
    s.step = final >= initial ? std::abs(step) : -std::abs(step);
    s.steps = LegStepCount(final - initial, step);
    return s;
}

} // namespace

PulseStaircase StaircaseOf(const DifferentialPulse &p)
{
    PulseStaircase s = Stairs(p.initial, p.final, p.step);
    s.offset = {0, p.amplitude};
    // The base phase comes first, so the pulse falls at the end of each interval.
    s.duration = {p.interval - p.pulseWidth, p.pulseWidth};
    s.window = p.window;
    return s;
}

PulseStaircase StaircaseOf(const SquareWave &p)
{
    PulseStaircase s = Stairs(p.initial, p.final, p.step);
    const double swing = p.final >= p.initial ? std::abs(p.amplitude) : -std::abs(p.amplitude);
    // The forward phase goes the way the staircase goes. Rising with 25 mV gives offsets +25 mV
    // then -25 mV.
    s.offset = {swing, -swing};
    s.duration = {0.5 / p.frequency, 0.5 / p.frequency};
    s.window = p.window;
    return s;
}

PulseSteps::PulseSteps(const PulseStaircase &staircase) : staircase_(staircase)
{
    TakePhases();
}

void PulseSteps::TakePhases()
{
    // until is each phase's end measured from the point's start. Durations of 0.05 and 0.05 give
    // 0.05 and 0.1.
    double until = 0;
    for (std::size_t k = 0; k < phases_.size(); ++k) {
        until += staircase_.duration[k];
        phases_[k] = {Potential() + staircase_.offset[k], until, staircase_.window};
    }
}

double PulseSteps::Potential() const
{
    // Counted from the start, not added up, so that no rounding drifts.
    return staircase_.initial + at_ * staircase_.step;
}

bool PulseSteps::Advance()
{
    if (ended_ || at_ >= staircase_.steps)
        return false;
    ++at_;
    // The phases carry the new staircase potential, so they must be recomputed after the index
    // moves.
    TakePhases();
    return true;
}

LegState PulseSteps::Leg() const
{
    LegState leg;
    leg.from = staircase_.initial;
    leg.to = staircase_.initial + staircase_.steps * staircase_.step;
    leg.potStep = staircase_.step;
    leg.number = 1;
    leg.steps = staircase_.steps;
    leg.step = at_;
    return leg;
}

} // namespace redox
