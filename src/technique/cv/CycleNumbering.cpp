/*
 * Splits a data set into cycles. ComputePointCycles runs LiveCycles over the stored potentials to
 * stamp an 8-bit number on each point. CycleCount and ShownPoints then find cycles as runs of
 * equal consecutive numbers, so numbers that have wrapped still keep cycles apart. Only points
 * that have both a potential and a number take part.
 */
#include "technique/cv/CycleNumbering.h"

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
    int runs = 1;
    for (std::int32_t i = 1; i < n; ++i)
        runs += data.PointCycles[std::size_t(i)] != data.PointCycles[std::size_t(i - 1)];
    return runs;
}

PointRange ShownPoints(const DataSet &data, int cycle)
{
    const std::int32_t n = Numbered(data);
    if (cycle <= 0)
        return {0, n};
    int run = 1;
    std::int32_t first = 0;
    // Running i up to n closes the final run; for example, the numbers 1,1,2,2,2 give cycle 2 as
    // {2,5}.
    for (std::int32_t i = 1; i <= n; ++i) {
        if (i == n || data.PointCycles[std::size_t(i)] != data.PointCycles[std::size_t(i - 1)]) {
            if (run == cycle)
                return {first, i};
            ++run;
            first = i;
        }
    }
    // A cycle past the last run gets an empty range.
    return {0, 0};
}

PointRange ShownPointsOrAll(const DataSet &data, int cycle)
{
    const PointRange shown = ShownPoints(data, cycle);
    return shown.empty() ? ShownPoints(data, 0) : shown;
}

int LiveCycles::Next(double potential)
{
    if (count_++ == 0) {
        start_ = potential;
        return 1;
    }
    const double offset = potential - start_;
    if (!std::isfinite(offset))
        return int(std::min<long long>(cycle_, 1 << 30));
    if (band_ < 0) {
        if (offset == 0)
            return 1;
        // For example, a start of 0 and a first point at 0.002 V give a band of 0.001 V.
        band_ = std::fabs(offset) / 2;
    }
    const bool near = std::fabs(offset) <= band_;
    if (!near) {
        const int side = offset > 0 ? 1 : -1;
        if (firstSide_ == 0)
            firstSide_ = side;
        // Back at the start (or across it between two points) and away again
        // as the first leg went: the next cycle begins here.
        else if (side == firstSide_ && (near_ || lastSide_ != side))
            ++cycle_;
        lastSide_ = side;
    }
    near_ = near;
    return int(std::min<long long>(cycle_, 1 << 30));
}

void ComputePointCycles(DataSet &data)
{
    const std::size_t count =
        std::min<std::size_t>(std::max(data.PointCount, 0), data.Points.size());
    // Every number is reset first, so no stale number outlives a shorter data set.
    data.PointCycles.assign(count, 0);
    if (count == 0)
        return;
    LiveCycles cycles;
    cycles.Reset();
    for (std::size_t l = 0; l < count; ++l)
        data.PointCycles[l] = std::uint8_t(cycles.Next(data.Points[l].Potential));
}

} // namespace redox
