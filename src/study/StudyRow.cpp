/*
 * Splits a run into cycles by the changes in its cycle numbers and reads peaks for the first or
 * the nth cycle by handing PeaksPerCycle only the points up to that cycle's end. Also gives a
 * row's peak separation and decides whether the bulk holds the reduced form.
 */
#include "study/StudyRow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redox
{

double StudyRow::Separation() const
{
    if (!Peaks.anodic || !Peaks.cathodic)
        return std::numeric_limits<double>::quiet_NaN();
    // Anodic minus cathodic, NaN when either peak is missing.
    return Peaks.anodic->potential - Peaks.cathodic->potential;
}

CyclePeaks FirstCyclePeaks(std::span<const DataPoint> points, std::span<const std::uint8_t> cycles)
{
    const std::size_t count = std::min(points.size(), cycles.size());
    // Only the first cycle's points are handed on: the rest would be read for nothing.
    std::size_t end = 0;
    // With no points, end stays 0 and the empty result below follows.
    while (end < count && cycles[end] == cycles[0])
        ++end;
    const std::vector<CyclePeaks> peaks = PeaksPerCycle(points.first(end), cycles.first(end));
    if (peaks.empty()) {
        CyclePeaks none;
        none.cycle = 1;
        // A first cycle with no peaks still gives a result, with NaN numbers.
        none.halfWave = none.separation = none.ratio = std::numeric_limits<double>::quiet_NaN();
        return none;
    }
    return peaks.front();
}

std::vector<std::size_t> CycleStarts(std::span<const std::uint8_t> cycles)
{
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < cycles.size(); ++k)
        if (k == 0 || cycles[k] != cycles[k - 1])
            starts.push_back(k);
    return starts;
}

std::optional<CyclePeaks> CyclePeaksOf(std::span<const DataPoint> points,
                                       std::span<const std::uint8_t> cycles, int n)
{
    const std::size_t count = std::min(points.size(), cycles.size());
    const std::vector<std::size_t> starts = CycleStarts(cycles.first(count));
    // Out of range gives nothing; a cycle in range but without peaks gives an empty result
    // instead.
    if (n < 1 || std::size_t(n) > starts.size())
        return std::nullopt;
    if (n == 1)
        return FirstCyclePeaks(points.first(count), cycles.first(count));
    // The cycles after the one asked for are read for nothing.
    const std::size_t end = std::size_t(n) < starts.size() ? starts[std::size_t(n)] : count;
    const std::vector<CyclePeaks> peaks = PeaksPerCycle(points.first(end), cycles.first(end));
    for (const CyclePeaks &c : peaks)
        if (std::size_t(c.first) == starts[std::size_t(n - 1)])
            return c;
    CyclePeaks none;
    none.cycle = n;
    none.first = std::int32_t(starts[std::size_t(n - 1)]);
    none.last = std::int32_t(end) - 1;
    none.halfWave = none.separation = none.ratio = std::numeric_limits<double>::quiet_NaN();
    return none;
}

bool ReducedInBulk(double start, double halfWave, const CyclePeaks &firstCycle)
{
    // Within a few millivolts of the half-wave potential either form may be
    // the bulk's; the first wave then tells.
    constexpr double kClearOfHalfWave = 0.01; // V
    // A start 10 mV or more below the half-wave potential (say −0.2 V against 0.1 V) means the
    // reduced form is in the bulk.
    if (std::isfinite(start) && std::isfinite(halfWave) &&
        std::abs(start - halfWave) > kClearOfHalfWave)
        return start < halfWave;
    if (firstCycle.anodic || firstCycle.cathodic)
        return firstCycle.anodicFirst;
    // With no peak in the first cycle either, the answer is the reduced form.
    return true;
}

} // namespace redox
