#include "measurement/StepAverage.h"

#include <algorithm>

namespace redox
{

void StepAverage::Begin(double start, double end)
{
    // The stretches keep their memory from step to step.
    std::vector<double> stretches = std::move(stretches_);
    stretches.clear();
    *this = StepAverage();
    stretches_ = std::move(stretches);
    start_ = start;
    end_ = std::max(start, end);
    planned_ = end_ - start_;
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
        stretches_.push_back(std::max(0.0, std::min(time, end_) - start_));
    } else {
        // The reading before this one holds until halfway between them.
        const double middle = 0.5 * (lastTime_ + time);
        Weigh(heldFrom_, middle, lastCurrent_);
        heldFrom_ = middle;
        // Up to the reading itself, also past the planned end: a step that
        // ends late lasts until its last reading.
        stretches_.push_back(std::max(0.0, time - std::max(lastTime_, start_)));
        const double spacing = time - lastTime_;
        if (readings_ == 1 || spacing < shortestSpacing_)
            shortestSpacing_ = spacing;
    }
    plainSum_ += current;
    ++readings_;
    lastTime_ = time;
    lastCurrent_ = current;
}

void StepAverage::EndAt(double end)
{
    // The start point has no step to lengthen.
    if (end_ > start_)
        end_ = std::max(end_, end);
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
    const double allowed = 2 * std::max(shortestSpacing_, 0.0);
    const auto hole = [allowed](double stretch) { return std::max(0.0, stretch - allowed); };
    double longest = hole(tail);
    for (double stretch : stretches_)
        longest = std::max(longest, hole(stretch));
    // The step is covered when the readings reach from near its start to
    // near its end.
    const double missing = hole(tail) + (stretches_.empty() ? length : hole(stretches_.front()));
    Result result;
    // Readings all outside the step (none can be, but a timer that jumped
    // could make it so) leave it unweighted: their plain mean is all there is.
    result.current =
        closed.weight_ > 0 ? closed.weightedSum_ / closed.weight_ : plainSum_ / readings_;
    // A hole is judged against the step as planned: a step that ended late
    // is no longer for it.
    result.gap = longest > GapFraction * planned_ || missing > CoverageMissing * length;
    return result;
}

} // namespace redox
