/*
 * Derives each point's flag bits from what the run knows about it, counts the bits over a run, and
 * gathers those facts reading by reading in FlagTracker. Reading, StepApplied and PhaseApplied
 * feed the open point. Close classifies that point and clears its state, while the run's largest
 * lateness stays until Reset.
 */
#include "flags/PointFlags.h"

#include <algorithm>

namespace redox
{

std::uint8_t ClassifyPoint(const PointTiming &point, double measPeriod)
{
    std::uint8_t flags = 0;
    if (point.atFullScale)
        flags |= pfClipped;
    if (point.stepLateness > LateTolerance(measPeriod))
        flags |= pfLate;
    // Point 0 is exempt from both the reading-count check and the gap check.
    if (!point.firstPoint && point.readings < MinReadingsPerPoint)
        flags |= pfFewReadings;
    if (!point.firstPoint && point.gap)
        flags |= pfGap;
    return flags;
}

FlagCounts CountFlags(std::span<const std::uint8_t> flags, std::int64_t count)
{
    FlagCounts counts;
    // A negative count counts nothing; a count beyond the store is cut to its size.
    const std::size_t n = std::min(flags.size(), std::size_t(std::max<std::int64_t>(count, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        counts.clipped += (flags[i] & pfClipped) != 0;
        counts.late += (flags[i] & (pfLate | pfFewReadings)) != 0;
        counts.gap += (flags[i] & pfGap) != 0;
    }
    return counts;
}

std::uint8_t FlagTracker::Close(std::int32_t index, int readings, double measPeriod, bool gap)
{
    std::uint8_t flags =
        ClassifyPoint({clipped_, stepLateness_, readings, index == 0, gap}, measPeriod);
    // Only lateness that exceeded the tolerance feeds MostLate, so steps that came in time never
    // raise it.
    if (flags & pfLate)
        mostLate_ = std::max(mostLate_, stepLateness_);
    // A late pulse phase flags the point late without touching its step lateness.
    if (phaseLate_)
        flags |= pfLate;
    // Only the per-point state is cleared here; mostLate_ persists until Reset.
    clipped_ = false;
    stepLateness_ = 0;
    phaseLate_ = false;
    return flags;
}

void FlagTracker::PhaseApplied(double lateness, double tolerance)
{
    // The negated test treats a NaN lateness as in time.
    if (!(lateness > tolerance))
        return;
    phaseLate_ = true;
    mostLate_ = std::max(mostLate_, lateness);
}

} // namespace redox
