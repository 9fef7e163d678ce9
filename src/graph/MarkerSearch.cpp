/*
 * Finds the data point nearest to a plot pixel, with its smoothed current. Currents are smoothed
 * in order exactly as they are drawn, and squared pixel distances are compared.
 */
#include "graph/MarkerSearch.h"

#include <algorithm>
#include <limits>

namespace redox
{

NearestPointResult NearestPoint(const DataSet &data, std::int32_t count, const GraphState &graph,
                                int plotHeight, int x, int y, std::int32_t first)
{
    // A negative first counts as 0; an empty range returns index −1.
    const std::int64_t n = std::min<std::int64_t>(count, std::int64_t(data.Points.size()));
    const std::int64_t from = std::max<std::int64_t>(first, 0);
    NearestPointResult result;
    if (n <= from)
        return result;

    const DataPoint *points = data.Points.data();
    const double damping = graph.DampingFactor;
    const double potentialMin = graph.PotentialAxisMin;
    const double potentialScale = graph.PotentialScale;
    const double currentMin = graph.CurrentAxisMin;
    const double currentScale = graph.CurrentScale;
    const double px = x;
    // Pixel y counts down from the top, while the plot's y counts up from the bottom.
    const double fromBottom = double(plotHeight) - double(y);

    // Strictly smaller wins, so the first of equal distances stays; a point
    // whose distance is not a number never wins.
    double best = std::numeric_limits<double>::infinity();
    std::int64_t bestIndex = from;
    // If no distance is a number, the first searched point is returned.
    double bestSmoothed = points[from].Current;
    double s = points[from].Current;
    for (std::int64_t i = from; i < n; ++i) {
        if (i > from)
            s = SmoothStep(s, points[i].Current, damping);
        const double dx = px - (points[i].Potential - potentialMin) * potentialScale;
        const double dy = (s - currentMin) * currentScale - fromBottom;
        // Squared distance orders the points just as distance would, without a square root.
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
