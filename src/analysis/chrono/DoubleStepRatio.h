#pragma once

#include "analysis/chrono/ChronoTrace.h"

namespace redox
{

// -i(2 tau) / i(tau) of a double step, tau the first step's length and both
// times from the first step: the reverse current as far after the second
// step as the forward current was sampled after the first.
// 1 - 1/sqrt(2) for a product that stays in solution unchanged, less when
// it reacts away. NaN without two steps or points reaching 2 tau.
double DoubleStepRatio(const ChronoTrace &trace);

inline constexpr double kStableProductRatio = 0.29289321881345254; // 1 - 1/sqrt(2)

} // namespace redox
