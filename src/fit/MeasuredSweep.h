#pragma once

#include "fit/CellFit.h"
#include "measurement/DataSet.h"

#include <optional>
#include <span>

namespace redox::fit
{

// A fit request for the first `count` points of a measurement taken with
// `sweep` (its measurement period and preelectrolysis) at `cadence`; the
// cell and the free parameters are left for the caller.
FitRequest RequestFor(std::span<const DataPoint> points, std::int32_t count,
                      const SweepParameters &sweep, const ReadingCadence &cadence);

// The same for cycle `cycle` (1-based, numbered as the graph numbers them;
// 0: every cycle): the points of that cycle enter the fit, and the model
// runs through every point before them, so that a later cycle meets the
// diffusion layer the earlier ones left. Nothing, with the reason, for a
// cycle the measurement does not hold.
std::optional<FitRequest> RequestForCycle(std::span<const DataPoint> points, std::int32_t count,
                                          const SweepParameters &sweep,
                                          const ReadingCadence &cadence, int cycle,
                                          QString *problem);

} // namespace redox::fit
