#pragma once

#include "analysis/chrono/ChronoTrace.h"

#include <vector>

namespace redox
{

// The charge (C) that has passed from the first step to each point's time;
// 0 before it.
//
// With the current at each point's time the readings between points are
// unknown, and after a step the current falls as 1/sqrt of the time since
// it, far too steeply for the trapezoid rule near the step. Between two
// points of one step the current is taken as a + b/sqrt(s), s the time
// since that step (exact for a Cottrell decay on whatever the earlier steps
// left flowing), and from the step to its first point the same line through
// its first two points is carried back to the step. With interval means the
// charge of each interval is its mean times its length.
std::vector<double> ChargeFromStep(const ChronoTrace &trace);

} // namespace redox
