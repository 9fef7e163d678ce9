/*
 * Estimates a run's point count and duration from its sweep settings, for weighing the progress of
 * a series. Each function returns 0 rather than a meaningless number when step, cycles or speed
 * make no sense or the result is not finite.
 */
#include "series/RunLength.h"

#include <algorithm>
#include <cmath>

namespace redox
{

std::int64_t ExpectedRunPoints(double start, double min, double max, double end, bool startMax,
                               int cycles, double step)
{
    const double size = std::fabs(step);
    if (!(size > 0) || cycles < 1)
        return 0;
    const double first = startMax ? max : min;
    const double other = startMax ? min : max;
    // Example: start 0, min -0.5, max 0.5, end 0, startMax, 1 cycle, step 0.01: 0.5 + 1 + 0.5 = 2
    // V, round(200) + 1 = 201 points.
    const double way = std::fabs(first - start) + (2.0 * cycles - 1) * std::fabs(max - min) +
                       std::fabs(end - other);
    const double points = std::round(way / size) + 1;
    return std::isfinite(points) ? std::int64_t(points) : 0;
}

double ExpectedRunSeconds(std::int64_t points, double step, double speed, double preTime)
{
    if (!(speed > 0))
        return 0;
    const double seconds = double(points) * std::fabs(step) / speed + std::max(preTime, 0.0);
    return std::isfinite(seconds) ? seconds : 0;
}

} // namespace redox
