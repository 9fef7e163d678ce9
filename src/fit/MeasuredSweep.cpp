#include "fit/MeasuredSweep.h"

#include <algorithm>

namespace redox::fit
{

FitRequest RequestFor(std::span<const DataPoint> points, std::int32_t count,
                      const SweepParameters &sweep, const ReadingCadence &cadence)
{
    FitRequest r;
    const auto n = std::min(points.size(), std::size_t(std::max(count, 0)));
    r.sampling.period = sweep.MeasPeriod;
    r.sampling.preTime = std::max(sweep.PreTime, 0.0);
    r.sampling.prePotential = sweep.PrePot;
    r.sampling.cadence = cadence;
    for (std::size_t k = 0; k < n; ++k) {
        r.sampling.potentials.push_back(points[k].Potential);
        r.measured.push_back(points[k].Current);
    }
    return r;
}

} // namespace redox::fit
