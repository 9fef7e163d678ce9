/*
 * Records which nodes, step lengths and readings a series of potential changes produces, by
 * driving a finder RedoxCell that reports back to it. applyPotential and read drive the finder,
 * and its callbacks noteNode, noteUndo and noteReading append to nodes_ and readings_ in order.
 * run then builds a cell on the shared kernel and feeds it those nodes directly. It adds each
 * weighted current into its sum.
 */
#include "electrochem/RedoxPlan.h"

#include <algorithm>
#include <cmath>

namespace redox::electrochem
{

RedoxPlan::RedoxPlan(const RedoxNumerics &numerics, double connectAt, double potential)
    : kernel_(std::make_shared<const DiffusionKernel>(numerics)), connectAt_(connectAt),
      potential_(potential)
{
    // Any cell finds the same nodes: where they fall depends on the times
    // alone, never on what the cell is.
    finder_ = std::make_unique<RedoxCell>(RedoxParameters{}, kernel_);
    // run starts each replayed cell with these same two calls, so it matches the finder before the
    // first recorded node.
    finder_->applyPotential(connectAt_, potential_);
    finder_->setConnected(connectAt_, true);
    finder_->recorder_ = this;
}

RedoxPlan::~RedoxPlan() = default;

void RedoxPlan::applyPotential(double t, double volts)
{
    finder_->applyPotential(t, volts);
}

void RedoxPlan::read(double t, int sum, double weight)
{
    readingSum_ = sum;
    readingWeight_ = weight;
    // Sum and weight are stored first so that noteReading, reached from current(), tags the
    // reading with them. sums_ grows to cover the highest sum index seen.
    sums_ = std::max(sums_, sum + 1);
    finder_->current(t);
}

void RedoxPlan::noteNode(double dt, int scheduleIndex)
{
    const RedoxCell &c = *finder_;
    const StepWeights *weights = nullptr;
    if (scheduleIndex >= 0) {
        weights = &kernel_->scheduledWeights(scheduleIndex);
    } else {
        const StepWeights *&single = singleFor_[dt];
        // Off-schedule weights are built once per distinct dt and kept in a deque. Its
        // emplace_back leaves earlier elements in place, so the pointers stored in nodes_ stay
        // valid.
        if (!single) {
            kernel_->fillTimeLinear(dt, singles_.emplace_back());
            single = &singles_.back();
        }
        weights = single;
    }
    const auto [at, added] = stepIndex_.try_emplace(dt, int(steps_.size()));
    if (added)
        steps_.push_back(dt);
    // On the first interval after a change the cell does not use sinceLast,
    // and it may be the reciprocal of a zero span.
    const double sinceLast = c.sinceChange_ > 0 ? 1 / std::sqrt(c.last_.t - c.regimeTime_) : 0;
    // firstReading is the reading count at this moment, so every reading noted after this node and
    // before the next one belongs to it.
    nodes_.push_back({weights, dt, c.applied_, c.sinceChange_, sinceLast, at->second,
                      int(readings_.size()), undoPending_});
    undoPending_ = false;
}

void RedoxPlan::noteUndo()
{
    undoPending_ = true;
}

void RedoxPlan::noteReading(double s, double sinceNow)
{
    readings_.push_back({s, sinceNow, readingWeight_, readingSum_});
}

void RedoxPlan::run(const RedoxParameters &p, std::vector<double> &sums) const
{
    sums.assign(std::size_t(sums_), 0.0);
    RedoxCell cell(p, kernel_);
    cell.applyPotential(connectAt_, potential_);
    cell.setConnected(connectAt_, true);
    std::vector<double> relax(steps_.size());
    // exp(-dt / tau) depends on the cell, so it is worked out here once per distinct step length
    // rather than once per node.
    for (std::size_t k = 0; k < steps_.size(); ++k)
        relax[k] = cell.relaxation(steps_[k]);

    const Reading *reading = readings_.data();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node &n = nodes_[i];
        if (n.undoFirst) {
            cell.diffusion_.undo();
            cell.last_ = cell.before_;
        }
        cell.applied_ = n.applied;
        cell.solveNode(cell.diffusion_.begin(*n.weights), n.dt, relax[std::size_t(n.step)]);
        cell.setInterval(n.sinceBefore, n.sinceLast);
        const Reading *end =
            readings_.data() + (i + 1 < nodes_.size() ? nodes_[i + 1].firstReading : readings());
        for (; reading < end; ++reading)
            sums[std::size_t(reading->sum)] +=
                reading->weight * cell.interpolated(reading->s, reading->sinceNow);
    }
}

} // namespace redox::electrochem
