/*
 * Splits a data set into cycles by runs of equal PointCycles values, and numbers live points as
 * they arrive by counting the passes through the start potential. Only indices present in both
 * PointCycles and Points are considered.
 */
#include "graph/CycleView.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

std::int32_t Numbered(const DataSet &data)
{
    return std::int32_t(std::min(data.PointCycles.size(), data.Points.size()));
}

} // namespace

int CycleCount(const DataSet &data)
{
    const std::int32_t n = Numbered(data);
    if (n == 0)
        return 0;
    // Cycles are counted as runs, not as distinct values: the numbers 1,1,2,2,1 make three cycles.
    int runs = 1;
    for (std::int32_t i = 1; i < n; ++i)
        runs += data.PointCycles[std::size_t(i)] != data.PointCycles[std::size_t(i - 1)];
    return runs;
}

PointRange ShownPoints(const DataSet &data, int cycle)
{
    const std::int32_t n = Numbered(data);
    // A cycle of 0 or below selects every numbered point.
    if (cycle <= 0)
        return {0, n};
    int run = 1;
    std::int32_t first = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        // Reaching i == n closes the last run: with numbers 1,1,2, cycle 2 returns {2, 3}.
        if (i == n || data.PointCycles[std::size_t(i)] != data.PointCycles[std::size_t(i - 1)]) {
            if (run == cycle)
                return {first, i};
            ++run;
            first = i;
        }
    }
    // A cycle beyond the last run yields an empty range, which ShownPointsOrAll widens to all
    // points.
    return {0, 0};
}

PointRange ShownPointsOrAll(const DataSet &data, int cycle)
{
    const PointRange shown = ShownPoints(data, cycle);
    return shown.empty() ? ShownPoints(data, 0) : shown;
}

namespace
{

// Whether a point passes the start potential; `previous` carries whether the
// last point lay within the tolerance, so one pass counts once.
bool ReturnsToStart(double potential, double start, double potStep, bool &previous)
{
    const double tolerance = std::fabs(potStep) / 2;
    // A zero, NaN or infinite step leaves no usable tolerance, so only an exact hit counts, and
    // previous is left as it was.
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        return potential == start;
    const bool near = std::fabs(potential - start) <= tolerance;
    const bool returns = near && !previous;
    previous = near;
    return returns;
}

} // namespace

int LiveCycles::Next(double potential, const GraphState &graph, double potStep)
{
    // The first point is always cycle 1.
    if (count_++ == 0)
        return 1;
    const bool startsAtEnd =
        graph.StartPotential == graph.MaxPotential || graph.StartPotential == graph.MinPotential;
    // The cycle comes from the returns counted before this point, so the point that returns still
    // carries the old number. When the start lies off the sweep ends, the sweep passes it twice
    // per cycle, so k_ of 1 and 2 both give 1 and 3 gives 2.
    const long long cycle = startsAtEnd ? k_ : (k_ + 1) / 2;
    if (ReturnsToStart(potential, graph.StartPotential, potStep, near_))
        ++k_;
    // Capped at 2^30 so the conversion to int cannot overflow.
    return int(std::min<long long>(cycle, 1 << 30));
}

} // namespace redox
