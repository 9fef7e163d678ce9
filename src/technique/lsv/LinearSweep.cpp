/*
 * Walks one leg of a staircase. Advance moves an index, Potential turns it into a potential and
 * Leg reports it. The walk stops once the index reaches the step count or the turn key has been
 * pressed.
 */
#include "technique/lsv/LinearSweep.h"

#include "technique/cv/CvPlan.h"

#include <cmath>

namespace redox
{

// The step takes its sign from the direction of the leg, so it may be entered either way. For
// example, start 0.8, end 0 and step 0.001 give step_ = -0.001.
LinearSweep::LinearSweep(double start, double end, double step)
    : start_(start), end_(end), step_(end < start ? -std::abs(step) : std::abs(step)),
      steps_(LegStepCount(end - start, step))
{
}

double LinearSweep::Potential() const
{
    // Counted from the start, not added up, so that no rounding drifts.
    return step_index_ >= steps_ ? end_ : start_ + step_index_ * step_;
}

bool LinearSweep::Advance()
{
    // The index never passes steps_, so Potential's end_ branch is the leg's last point.
    if (ended_ || step_index_ >= steps_)
        return false;
    ++step_index_;
    return true;
}

LegState LinearSweep::Leg() const
{
    LegState leg;
    leg.from = start_;
    leg.to = end_;
    leg.potStep = step_;
    leg.number = 1;
    leg.steps = steps_;
    leg.step = step_index_;
    return leg;
}

} // namespace redox
