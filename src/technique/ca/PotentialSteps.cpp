/*
 * Walks a list of held potentials one point at a time: Advance counts points within the current
 * step, then moves on to the next step that has any, and Leg reports that position.
 */
#include "technique/ca/PotentialSteps.h"

#include <utility>

namespace redox
{

PotentialSteps::PotentialSteps(std::vector<Step> steps) : steps_(std::move(steps)) {}

double PotentialSteps::Potential() const
{
    return steps_.empty() ? 0 : steps_[at_].potential;
}

bool PotentialSteps::Advance()
{
    if (ended_ || steps_.empty())
        return false;
    // The start point stands at the first step's potential before any of
    // its points.
    if (inStep_ < steps_[at_].points) {
        // Steps that have zero points are passed over; with none left, at_ stays on the last step
        // and Advance returns false.
        ++inStep_;
        return true;
    }
    while (at_ + 1 < steps_.size()) {
        ++at_;
        if (steps_[at_].points > 0) {
            inStep_ = 1;
            return true;
        }
    }
    return false;
}

LegState PotentialSteps::Leg() const
{
    LegState leg;
    leg.from = leg.to = Potential();
    leg.number = std::int32_t(at_) + 1;
    leg.steps = steps_.empty() ? 0 : steps_[at_].points;
    leg.step = inStep_;
    return leg;
}

} // namespace redox
