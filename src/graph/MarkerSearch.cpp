#include "graph/MarkerSearch.h"

#include <algorithm>
#include <limits>

namespace redox {

NearestPointResult NearestPoint(const DataSet &data, std::int32_t count, const GraphState &graph,
                                int plotHeight, int x, int y)
{
    const std::int64_t n = std::min<std::int64_t>(count, std::int64_t(data.Points.size()));
    NearestPointResult result;
    if (n <= 0)
        return result;

    const DataPoint *points = data.Points.data();
    const double damping = graph.DampingFactor;
    const double potentialMin = graph.PotentialAxisMin;
    const double potentialScale = graph.PotentialScale;
    const double currentMin = graph.CurrentAxisMin;
    const double currentScale = graph.CurrentScale;
    const double px = x;
    const double fromBottom = double(plotHeight) - double(y);

    // Strictly smaller wins, so the first of equal distances stays; a point
    // whose distance is not a number never wins.
    double best = std::numeric_limits<double>::infinity();
    std::int64_t bestIndex = 0;
    double bestSmoothed = points[0].Current;
    double s = points[0].Current;
    for (std::int64_t i = 0; i < n; ++i) {
        if (i > 0)
            s = SmoothStep(s, points[i].Current, damping);
        const double dx = px - (points[i].Potential - potentialMin) * potentialScale;
        const double dy = (s - currentMin) * currentScale - fromBottom;
        const double d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            bestIndex = i;
            bestSmoothed = s;
        }
    }
    result.index = std::int32_t(bestIndex);
    result.smoothedCurrent = bestSmoothed;
    return result;
}

} // namespace redox
