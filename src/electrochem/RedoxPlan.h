#pragma once

#include "electrochem/RedoxCell.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace redox::electrochem
{

// A fixed series of potential changes and readings of the redox cell, worked
// out once so that it can be computed again for many cells (a fit does it a
// hundred times) without the work that depends on time alone: which time
// nodes the cell computes, the diffusion weights of the steps off the
// schedule, and the square roots of the times since each change. A RedoxCell
// finds the nodes as the series is given, so the replay takes the nodes the
// cell itself would take, and gives every reading what a RedoxCell driven
// through the same series gives it.
class RedoxPlan
{
  public:
    // A cell computed on `numerics`, switched on at `connectAt` with
    // `potential` applied.
    RedoxPlan(const RedoxNumerics &numerics, double connectAt, double potential);
    ~RedoxPlan();
    RedoxPlan(const RedoxPlan &) = delete;
    RedoxPlan &operator=(const RedoxPlan &) = delete;

    void applyPotential(double t, double volts);
    // A reading at t (not before the last one), counted with `weight` in
    // sum number `sum`.
    void read(double t, int sum, double weight);

    int sums() const { return sums_; }
    int nodes() const { return int(nodes_.size()); }
    int readings() const { return int(readings_.size()); }

    // For the cell `p`, each sum of weight * current over its readings,
    // added in the order they were read.
    void run(const RedoxParameters &p, std::vector<double> &sums) const;

  private:
    friend class RedoxCell;
    void noteNode(double dt, int scheduleIndex);
    void noteUndo();
    void noteReading(double s, double sinceNow);

    using StepWeights = DiffusionKernel::StepWeights;
    struct Node {
        const StepWeights *weights;
        double dt;
        double applied;
        double sinceBefore, sinceLast; // see RedoxCell::setInterval
        int step;                      // its length among steps_
        int firstReading;              // its readings run up to the next node's first
        bool undoFirst;                // the node before it is taken back first
    };
    struct Reading {
        double s, sinceNow; // see RedoxCell::interpolated
        double weight;
        int sum;
    };

    std::shared_ptr<const DiffusionKernel> kernel_;
    double connectAt_, potential_;
    std::unique_ptr<RedoxCell> finder_; // finds the nodes as the series is given

    std::vector<Node> nodes_;
    std::vector<Reading> readings_;
    std::vector<double> steps_; // each length of a node once: exp(-dt / tau) is worked out per cell
    std::map<double, int> stepIndex_;
    std::deque<StepWeights> singles_; // weights of the steps off the schedule, by length
    std::map<double, const StepWeights *> singleFor_;
    bool undoPending_ = false;
    int sums_ = 0;
    int readingSum_ = 0;
    double readingWeight_ = 0;
};

} // namespace redox::electrochem
