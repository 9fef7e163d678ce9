#include "calibration/SmoothedReading.h"

#include "calibration/ReadingAverage.h"

#include <cmath>

namespace redox
{

namespace
{

// Drift between two tick means that still counts as settled, in counts: the
// mean of thousands of conversions is steady to a small part of a count,
// so a whole count is drift, not noise.
constexpr double kSettledCounts = 1.0;

} // namespace

void SmoothedReading::restart(double first)
{
    value_ = first;
    lastMean_.reset();
    settled_ = false;
    overloaded_ = false;
}

void SmoothedReading::add(double mean, double countSize, bool overload)
{
    value_ = SmoothReading(value_, mean);
    const double tolerance = kSettledCounts * std::fabs(countSize);
    // The smoothed value too must have come to the mean: it still carries
    // the reading the smoothing started from.
    settled_ = !overload && !overloaded_ && lastMean_ &&
               std::fabs(mean - *lastMean_) <= tolerance && std::fabs(value_ - mean) <= tolerance;
    overloaded_ = overload;
    lastMean_ = mean;
}

} // namespace redox
