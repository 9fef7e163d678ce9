#include "measurement/StepAverage.h"

#include <algorithm>
#include <cmath>

namespace redox
{

void StepAverage::Begin(double start, double end)
{
    // The vectors keep their memory from step to step: the acquisition
    // thread allocates nothing once its steps have grown them.
    stretches_.clear();
    times_.clear();
    currents_.clear();
    start_ = start;
    end_ = std::max(start, end);
    planned_ = end_ - start_;
    plainSum_ = 0;
    lastTime_ = 0;
    shortestSpacing_ = 0;
}

double StepAverage::Share(double start, double end, std::span<const double> times, std::size_t i)
{
    const double from = i == 0 ? start : 0.5 * (times[i - 1] + times[i]);
    const double to = i + 1 == times.size() ? end : 0.5 * (times[i] + times[i + 1]);
    return std::max(0.0, std::min(to, end) - std::max(from, start));
}

void StepAverage::Add(double time, double current)
{
    const std::size_t readings = times_.size();
    if (readings == 0) {
        stretches_.push_back(std::max(0.0, std::min(time, end_) - start_));
    } else {
        // Up to the reading itself, also past the planned end: a step that
        // ends late lasts until its last reading.
        stretches_.push_back(std::max(0.0, time - std::max(lastTime_, start_)));
        const double spacing = time - lastTime_;
        if (readings == 1 || spacing < shortestSpacing_)
            shortestSpacing_ = spacing;
    }
    plainSum_ += current;
    times_.push_back(time);
    currents_.push_back(current);
    lastTime_ = time;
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
    const double readings = static_cast<double>(times_.size());
    if (times_.empty())
        return {0, length > 0};
    if (!(length > 0))
        return {plainSum_ / readings, false};

    double weightedSum = 0, weight = 0;
    for (std::size_t i = 0; i < times_.size(); ++i) {
        const double share = Share(start_, end_, times_, i);
        weightedSum += share * currents_[i];
        weight += share;
    }
    const double tail = std::max(0.0, end_ - std::max(lastTime_, start_));
    const double allowed = 2 * std::max(shortestSpacing_, 0.0);
    const auto hole = [allowed](double stretch) { return std::max(0.0, stretch - allowed); };
    double longest = hole(tail);
    for (double stretch : stretches_)
        longest = std::max(longest, hole(stretch));
    // Between two readings the current may have been anywhere between
    // theirs, so the nearest-reading shares can be off by half the hole
    // times their difference. Readings as close as the boards allow are no
    // hole: the steepest fall of a step is read there as densely as it can.
    double uncertainty = 0; // A s
    for (std::size_t i = 1; i < times_.size(); ++i) {
        const double spacing = std::min(times_[i], end_) - times_[i - 1];
        if (spacing > allowed)
            uncertainty = std::max(uncertainty,
                                   0.5 * spacing * std::abs(currents_[i] - currents_[i - 1]));
    }
    // The step is covered when the readings reach from near its start to
    // near its end.
    const double missing = hole(tail) + (stretches_.empty() ? length : hole(stretches_.front()));
    Result result;
    // Readings all outside the step (none can be, but a timer that jumped
    // could make it so) leave it unweighted: their plain mean is all there is.
    result.current = weight > 0 ? weightedSum / weight : plainSum_ / readings;
    // A hole is judged against the step as planned: a step that ended late
    // is no longer for it.
    result.gap = longest > GapFraction * planned_ || missing > CoverageMissing * length ||
                 (resolution_ > 0 && uncertainty > resolution_ * length);
    return result;
}

} // namespace redox
