#pragma once

#include "graph/GraphState.h"
#include "measurement/DataSet.h"

#include <cstdint>

namespace redox
{

struct NearestPointResult {
    std::int32_t index = -1;    // -1 when there is no point to mark
    double smoothedCurrent = 0; // A, the plotted (smoothed) current of that point
};

// The plotted point nearest to the pixel (x, y) of a plot `plotHeight` pixels
// high, among points 0 ... count - 1. The curve is smoothed as the graph draws
// it, restarting at the first point, so the marker sits on the line the
// operator sees. Distances are in unrounded pixels; of equal distances the
// earlier point wins. `count` is clipped to the points that exist. With one
// cycle shown, only its points from `first` on are searched, the smoothing
// starting there as the graph's does.
NearestPointResult NearestPoint(const DataSet &data, std::int32_t count, const GraphState &graph,
                                int plotHeight, int x, int y, std::int32_t first = 0);

} // namespace redox
