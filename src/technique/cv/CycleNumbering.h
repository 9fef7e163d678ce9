#pragma once

#include "measurement/DataSet.h"

#include <cstdint>

namespace redox
{

// Points first ... end - 1 of the data set.
struct PointRange {
    std::int32_t first = 0;
    std::int32_t end = 0;

    bool empty() const { return end <= first; }
    bool contains(std::int32_t i) const { return i >= first && i < end; }
};

// The cycles of the numbered points (PointCycles): runs of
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

// Numbers points one after another from their own potentials, so that the
// cycles of the data on screen never follow edits made for the next run. The
// first point is the start; the first move away from it gives the half-width
// of the band around it that counts as "at the start" (half a step: measured
// potentials are sums of steps and miss the start by their rounding, or by a
// fraction of a step after a leg that ended on a vertex off the start's grid;
// saved ones repeat a rounded potential over many fine steps). A cycle ends
// where the sweep, back at the start, leaves it the way the first leg did:
// every return when the sweep starts on a vertex, every second one when it
// starts between them. The points within the band belong to the cycle they
// close, so a run that ends on its start has no empty last cycle. The whole
// data set is numbered this way and the run numbers each new point, so a
// live point belongs to the cycle the whole numbering will give it.
class LiveCycles
{
  public:
    void Reset() { *this = LiveCycles(); }
    // The cycle (1-based, not wrapped) of the next point.
    int Next(double potential);

  private:
    long long cycle_ = 1;
    long long count_ = 0;
    double start_ = 0;
    double band_ = -1;  // unknown until the potential first moves
    int firstSide_ = 0; // +1 or -1: where the first leg went
    int lastSide_ = 0;  // of the last point outside the band
    bool near_ = true;
};

// Cycle number of every point, counted from the points' own returns to their
// start by LiveCycles' rule; 8 bits wide, so numbers above 255 wrap.
void ComputePointCycles(DataSet &data);

} // namespace redox
