#pragma once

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

} // namespace redox
