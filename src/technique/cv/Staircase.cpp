#include "technique/cv/Staircase.h"

#include "technique/cv/CvPlan.h"

#include <cmath>

namespace redox
{

Staircase::Staircase(const Sweep &sweep)
    : min_(sweep.min), max_(sweep.max), end_(sweep.end), cycles_(sweep.cycles),
      potential_(sweep.start)
{
    leg_.from = sweep.start;
    leg_.to = sweep.startMax ? sweep.max : sweep.min;
    leg_.potStep = leg_.from >= leg_.to ? -std::fabs(sweep.step) : std::fabs(sweep.step);
    // The start point belongs to the first leg besides its steps, so the leg
    // ends on its vertex; a start on the vertex makes it a leg of that one
    // point, and the next leg still runs the whole way to the other vertex.
    leg_.steps = LegStepCount(leg_.to - leg_.from, leg_.potStep) + 1;
    leg_.step = 0;
    leg_.number = 1;
}

bool Staircase::Advance()
{
    ++leg_.step;
    if (leg_.step == leg_.steps)
        ChangeSweepDirection();
    if (leg_.number > LastLeg())
        return false;
    potential_ = NextPotential(potential_);
    return true;
}

void Staircase::TurnAfterThisPoint()
{
    leg_.steps = leg_.step + 1;
}

void Staircase::Edit(const RunEdits &edits)
{
    // A new step applies from the next point, new vertices and end at the next turn.
    leg_.potStep = std::copysign(std::fabs(edits.potStep), leg_.potStep);
    cycles_ = edits.cycles;
    min_ = edits.minPotential;
    max_ = edits.maxPotential;
    end_ = edits.endPotential;
}

void Staircase::ChangeSweepDirection()
{
    ++leg_.number;
    if (leg_.to == max_) {
        leg_.from = max_;
        leg_.to = min_;
    } else {
        leg_.from = min_;
        leg_.to = max_;
    }
    if (leg_.number == LastLeg())
        leg_.to = end_;
    leg_.potStep = leg_.from > leg_.to ? -std::fabs(leg_.potStep) : std::fabs(leg_.potStep);
    leg_.step = 0;
    // From the point just closed, whose potential is still the one applied.
    leg_.steps = LegStepCount(leg_.to - potential_, leg_.potStep);
    TurnIfLegEnded();
}

double Staircase::NextPotential(double previous) const
{
    // The last point of a leg lies on its target, also when the step does not
    // divide the way there and whatever the additions have accumulated. A
    // leg turned by hand away from its target just takes its steps.
    const double toTarget = leg_.to - previous;
    if (leg_.step + 1 == leg_.steps && toTarget * leg_.potStep > 0)
        return leg_.to;
    return previous + leg_.potStep;
}

void Staircase::TurnIfLegEnded()
{
    // A leg of no steps could never satisfy step == steps (step is at least
    // 1 when compared): it would run past its target to the planned-point
    // limit. Such a leg is over before it starts.
    if (leg_.steps == 0 && leg_.number <= LastLeg())
        ChangeSweepDirection();
}

} // namespace redox
