#include "measurement/StepAverage.h"

#include <algorithm>

namespace redox
{

void StepAverage::Begin(double start, double end)
{
    *this = StepAverage();
    start_ = start;
    end_ = std::max(start, end);
    heldFrom_ = start;
}

void StepAverage::Weigh(double from, double to, double current)
{
    from = std::max(from, start_);
    to = std::min(to, end_);
    if (to > from) {
        weightedSum_ += (to - from) * current;
        weight_ += to - from;
    }
}

void StepAverage::Add(double time, double current)
{
    if (readings_ == 0) {
        firstTime_ = time;
        longestGap_ = std::max(0.0, std::min(time, end_) - start_);
    } else {
        // The reading before this one holds until halfway between them.
        const double middle = 0.5 * (lastTime_ + time);
        Weigh(heldFrom_, middle, lastCurrent_);
        heldFrom_ = middle;
        longestGap_ = std::max(longestGap_, std::min(time, end_) - std::max(lastTime_, start_));
    }
    plainSum_ += current;
    ++readings_;
    lastTime_ = time;
    lastCurrent_ = current;
}

StepAverage::Result StepAverage::Close() const
{
    const double length = end_ - start_;
    if (readings_ == 0)
        return {0, length > 0};
    if (!(length > 0))
        return {plainSum_ / readings_, false};

    // The last reading holds to the end of the step.
    StepAverage closed = *this;
    closed.Weigh(heldFrom_, end_, lastCurrent_);
    const double tail = std::max(0.0, end_ - std::max(lastTime_, start_));
    const double longest = std::max(longestGap_, tail);
    const double covered =
        std::max(0.0, std::min(lastTime_, end_) - std::max(firstTime_, start_));
    Result result;
    // Readings all outside the step (none can be, but a timer that jumped
    // could make it so) leave it unweighted: their plain mean is all there is.
    result.current =
        closed.weight_ > 0 ? closed.weightedSum_ / closed.weight_ : plainSum_ / readings_;
    result.gap = longest > GapFraction * length || covered < (1 - CoverageMissing) * length;
    return result;
}

} // namespace redox
