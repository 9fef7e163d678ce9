#pragma once

#include "graph/GraphState.h"
#include "measurement/DataSet.h"

#include <cstdint>

namespace redox
{

// Which cycles the graph shows and how it colours them. Cycle 0 means all.
struct CycleChoice {
    int Cycle = 0;
    bool Colors = false; // each cycle in its own colour instead of the curve colour

    bool operator==(const CycleChoice &) const = default;
};

// Points first ... end - 1 of the data set.
struct PointRange {
    std::int32_t first = 0;
    std::int32_t end = 0;

    bool empty() const { return end <= first; }
    bool contains(std::int32_t i) const { return i >= first && i < end; }
};

// The cycles of the points the graph has numbered (PointCycles): runs of
// consecutive points with one number. Counting runs rather than reading the
// numbers keeps cycles beyond 255, where the 8-bit numbers wrap, apart.
int CycleCount(const DataSet &data);

// The points of cycle `cycle` (1-based run), or all numbered points for 0.
// Empty for a cycle the data do not have.
PointRange ShownPoints(const DataSet &data, int cycle);

// What the graph shows for a choice: the chosen cycle, or every numbered
// point when the data have no such cycle (a file of fewer cycles than the
// one chosen before), so a choice never leaves the graph blank.
PointRange ShownPointsOrAll(const DataSet &data, int cycle);

// Numbers points one after another by their returns to the start
// potential: each return closes a cycle when the sweep starts on a vertex,
// every second one when it starts between them. The full redraw numbers all
// points this way and the run each new one, so the live curve takes the
// colour and the visibility the redraw will give it. Measured potentials are
// sums of steps and miss the start by the rounding of the sums, or by a
// fraction of a step after a leg that ended on a vertex off the start's
// grid: with the step given, a pass within half a step of the start counts
// as one return; without it only an exact match counts.
class LiveCycles
{
  public:
    void Reset() { k_ = 1, count_ = 0, near_ = true; }
    // The cycle (1-based, not wrapped) of the next point.
    int Next(double potential, const GraphState &graph, double potStep);

  private:
    long long k_ = 1;
    long long count_ = 0;
    bool near_ = true;
};

} // namespace redox
