#pragma once

#include "measurement/DataSet.h"

#include <span>

namespace redox
{

// The point-to-point noise of a voltammogram (A, as a standard deviation):
// from the second differences of consecutive currents along the sweep,
// which a smooth wave hardly has but noise does (sqrt(6) times its own),
// taken robustly as the median absolute value over 0.6745, so the few
// steep points of a wave and the turns do not count. 0 for fewer than
// three points.
double PointToPointNoise(std::span<const DataPoint> points);

// The median of the currents (A); 0 without points.
double MedianCurrent(std::span<const DataPoint> points);

} // namespace redox
