#pragma once

#include "fit/CellFit.h"
#include "measurement/DataSet.h"

#include <span>

namespace redox::fit
{

// A fit request for the first `count` points of a measurement taken with
// `sweep` (its measurement period and preelectrolysis) at `cadence`; the
// cell and the free parameters are left for the caller.
FitRequest RequestFor(std::span<const DataPoint> points, std::int32_t count,
                      const SweepParameters &sweep, const ReadingCadence &cadence);

} // namespace redox::fit
