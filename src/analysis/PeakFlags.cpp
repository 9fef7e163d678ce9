/*
 * Decides whether a peak was read from flagged points, and turns the flagged peaks of the
 * per-cycle table into a note. PeakOnFlaggedPoints walks outward from the peak's point over the
 * neighbourhood FindPeak fits. FlaggedPeaks applies that test to each cycle's anodic and cathodic
 * peak, and FlaggedPeaksNote joins the results into one sentence.
 */
#include "analysis/PeakFlags.h"

#include "analysis/PeakFit.h"
#include "flags/PointFlags.h"

#include <QStringList>
#include <cmath>

namespace redox
{

bool PeakOnFlaggedPoints(std::span<const DataPoint> points, std::span<const std::uint8_t> flags,
                         const PeakFit &peak, std::uint8_t mask)
{
    // A point counts only when IsFlagged holds for it and its flag shares a bit with mask, so with
    // the default 0xff any non-zero flag counts.
    const auto marked = [&](std::int64_t i) {
        return IsFlagged(flags, i) && (flags[std::size_t(i)] & mask) != 0;
    };
    const std::int64_t n = std::int64_t(points.size());
    // A peak whose index is outside the points cannot be placed, so it is reported as resting on
    // no flagged point.
    if (peak.index < 0 || peak.index >= n)
        return false;
    const double centre = points[std::size_t(peak.index)].Potential;
    const auto within = [&](std::int64_t i) {
        return std::fabs(points[std::size_t(i)].Potential - centre) <= kPeakWindow;
    };
    // At least the two neighbours go into the parabola, as FindPeak takes them.
    for (std::int64_t i = peak.index; i >= 0 && (i >= peak.index - 1 || within(i)); --i)
        if (marked(i))
            return true;
    // The upward walk starts just past the peak's point, which the downward walk has already
    // checked. With the index at 40, points 39 and 41 are always checked, even when they lie
    // beyond kPeakWindow.
    for (std::int64_t i = peak.index + 1; i < n && (i <= peak.index + 1 || within(i)); ++i)
        if (marked(i))
            return true;
    return false;
}

std::vector<FlaggedPeak> FlaggedPeaks(std::span<const DataPoint> points,
                                      std::span<const std::uint8_t> flags,
                                      const std::vector<CyclePeaks> &peaks)
{
    std::vector<FlaggedPeak> flagged;
    for (std::size_t row = 0; row < peaks.size(); ++row) {
        const CyclePeaks &c = peaks[row];
        // Each row adds up to two entries, anodic before cathodic, tested with the default mask.
        if (c.anodic && PeakOnFlaggedPoints(points, flags, *c.anodic))
            flagged.push_back({row, c.cycle, true});
        if (c.cathodic && PeakOnFlaggedPoints(points, flags, *c.cathodic))
            flagged.push_back({row, c.cycle, false});
    }
    return flagged;
}

QString FlaggedPeaksNote(const std::vector<FlaggedPeak> &flagged)
{
    if (flagged.empty())
        return {};
    QStringList peaks;
    for (const FlaggedPeak &f : flagged)
        peaks << QStringLiteral("%1 of cycle %2")
                     .arg(f.anodic ? QStringLiteral("Epa") : QStringLiteral("Epc"))
                     .arg(f.cycle);
    return QStringLiteral("Read from clipped or late points (marked red): ") +
           peaks.join(QStringLiteral(", ")) + u'.';
}

} // namespace redox
