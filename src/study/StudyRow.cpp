#include "study/StudyRow.h"

#include <cmath>
#include <limits>

namespace redox
{

double StudyRow::Separation() const
{
    if (!Peaks.anodic || !Peaks.cathodic)
        return std::numeric_limits<double>::quiet_NaN();
    return Peaks.anodic->potential - Peaks.cathodic->potential;
}

CyclePeaks FirstCyclePeaks(std::span<const DataPoint> points, std::span<const std::uint8_t> cycles)
{
    const std::size_t count = std::min(points.size(), cycles.size());
    // Only the first cycle's points are handed on: the rest would be read for nothing.
    std::size_t end = 0;
    while (end < count && cycles[end] == cycles[0])
        ++end;
    const std::vector<CyclePeaks> peaks = PeaksPerCycle(points.first(end), cycles.first(end));
    if (peaks.empty()) {
        CyclePeaks none;
        none.cycle = 1;
        none.halfWave = none.separation = none.ratio = std::numeric_limits<double>::quiet_NaN();
        return none;
    }
    return peaks.front();
}

} // namespace redox
