#pragma once

#include "common/Clock.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace redox
{

// How long each tick of the calibration and monitor windows keeps reading.
inline constexpr std::int64_t kReadingWindowMs = 155;

// Mean of readings taken back to back until at least `windowMs` have passed
// on `clock` since the first one started; always at least one reading. The
// clock must advance (the PC clock, or the simulated instrument's time,
// which moves with every port access).
template <typename Read>
requires std::invocable<Read &> && std::convertible_to < std::invoke_result_t<Read &>,
double > double AverageReadings(const Clock &clock, std::int64_t windowMs, Read &&read)
{
    const std::int64_t start = clock.msecs();
    double sum = 0;
    std::int64_t count = 0;
    do {
        sum += read();
        ++count;
    } while (clock.msecs() - start < windowMs);
    return sum / static_cast<double>(count);
}

// One tick of a reading window: the mean of its readings and whether any of
// them stood at the converter's full scale.
struct TickReading {
    double mean = 0;
    bool overload = false;
};
template <typename Read, typename AtFullScale>
TickReading AverageTick(const Clock &clock, Read &&read, AtFullScale &&atFullScale)
{
    TickReading tick;
    tick.mean = AverageReadings(clock, kReadingWindowMs, [&] {
        const double value = read();
        tick.overload = tick.overload || atFullScale();
        return value;
    });
    return tick;
}

// The displayed value follows each new mean half way. A value that has gone
// infinite or NaN (an absurd factor typed) would stay so for good; it starts
// again from the new mean instead.
inline double SmoothReading(double previous, double average)
{
    if (!std::isfinite(previous))
        return average;
    return 0.5 * average + 0.5 * previous;
}

} // namespace redox
