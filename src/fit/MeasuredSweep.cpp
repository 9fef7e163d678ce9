/*
 * Builds fit requests from measured points. RequestFor copies the potentials, currents and sweep
 * timing. RequestForCycle numbers the cycles, keeps the model running from the first point, and
 * narrows the fitted window to the chosen cycle.
 */
#include "fit/MeasuredSweep.h"

#include "technique/cv/CycleNumbering.h"

#include <algorithm>

namespace redox::fit
{

FitRequest RequestFor(std::span<const DataPoint> points, std::int32_t count,
                      const SweepParameters &sweep, const ReadingCadence &cadence)
{
    FitRequest r;
    // A negative count gives no points, and a count larger than the span is cut to its size.
    const auto n = std::min(points.size(), std::size_t(std::max(count, 0)));
    r.sampling.period = sweep.MeasPeriod;
    // A negative preelectrolysis time is taken as none.
    r.sampling.preTime = std::max(sweep.PreTime, 0.0);
    r.sampling.prePotential = sweep.PrePot;
    r.sampling.cadence = cadence;
    for (std::size_t k = 0; k < n; ++k) {
        r.sampling.potentials.push_back(points[k].Potential);
        r.measured.push_back(points[k].Current);
    }
    return r;
}

std::optional<FitRequest> RequestForCycle(std::span<const DataPoint> points, std::int32_t count,
                                          const SweepParameters &sweep,
                                          const ReadingCadence &cadence, int cycle,
                                          QString *problem)
{
    DataSet data;
    const auto n = std::min(points.size(), std::size_t(std::max(count, 0)));
    data.Points.assign(points.begin(), points.begin() + std::ptrdiff_t(n));
    data.PointCount = std::int32_t(n);
    ComputePointCycles(data);
    // A negative cycle is treated as 0, that is, every cycle.
    const PointRange range = ShownPoints(data, std::max(cycle, 0));
    if (range.empty()) {
        if (problem)
            *problem = QStringLiteral("the measurement has no cycle %1 (it holds %2)")
                           .arg(cycle)
                           .arg(CycleCount(data));
        return std::nullopt;
    }
    // The request holds every point up to the cycle's end, so the earlier cycles are simulated
    // too. firstPoint then starts the fitted window at the cycle, keeping whichever start is
    // later.
    FitRequest r = RequestFor(points, range.end, sweep, cadence);
    r.firstPoint = std::max(r.firstPoint, range.first);
    r.endPoint = range.end;
    return r;
}

} // namespace redox::fit
