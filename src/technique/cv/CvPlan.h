#pragma once

#include "measurement/DataSet.h"
#include "measurement/RunPlan.h"

#include <cstdint>

namespace redox
{

struct SweepLimits;

// Steps a leg takes to cover `distance` with steps of `step`: none for no
// distance, at least one for any other, so that a leg shorter than half a
// step still reaches its target. Saturates at the 32-bit range.
std::int32_t LegStepCount(double distance, double step);

// Checks the numeric parameters a run reads and sizes its point store: the
// planned count of every leg as a full sweep between the vertices, or more
// when the legs from the start and to the end potential need more. Nothing
// that is not finite, no count of half a point or less, no store beyond
// MaxRunPoints passes.
RunPlan PlanRun(const SweepParameters &sweep, const SweepLimits &limits, bool startMax);

} // namespace redox
