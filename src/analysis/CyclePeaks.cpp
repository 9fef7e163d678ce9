/*
 * Finds each cycle's main anodic and cathodic peak and writes them out as a table. PeaksPerCycle
 * cuts the points into runs of one cycle number and reads a peak on every sweep leg. A peak after
 * a turn is read on the previous peak's decay when both peaks share a run or the current runs on.
 * Backgrounds are carried between legs so that a faradaic current exists for every point. The
 * tallest peak per direction of each run then gives E1/2, ΔEp and the ratio, which PeakTableText
 * formats.
 */
#include "analysis/CyclePeaks.h"

#include "analysis/AnalysisText.h"
#include "analysis/PeakAfterTurn.h"
#include "analysis/PeakFlags.h"
#include "common/NumberText.h"
#include "flags/PointFlags.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redox
{

namespace
{

// Whether the current runs on across a turn: a sweep that goes on turns
// with at most the charging current's step, while a cycle measured afresh
// (a new electrode, a new solution) starts from another current altogether.
bool RunsOn(std::span<const DataPoint> points, const ReadPeak &previous, const SweepLeg &next,
            std::span<const std::uint8_t> flags)
{
    const double vertex = points[std::size_t(previous.peak.leg.last)].Potential;
    const TurnCurrents currents = CurrentsAtTurn(points, previous.peak.leg, next, flags);
    const double decaying = std::fabs(currents.before - previous.background.at(vertex));
    // Example: current 10 uA before the turn, background 2 uA at the vertex: a jump of up to 4 uA
    // counts as running on.
    return std::fabs(currents.jump()) <= 0.5 * decaying;
}

bool AnyClipped(std::span<const std::uint8_t> flags, const SweepLeg &leg, std::int32_t first,
                std::int32_t last)
{
    // Only the overlap of the leg with the cycle's points is searched, and flags shorter than the
    // points simply stop matching.
    for (std::int32_t j = std::max(leg.first, first); j <= std::min(leg.last, last); ++j)
        if (std::size_t(j) < flags.size() && (flags[std::size_t(j)] & pfClipped))
            return true;
    return false;
}

} // namespace

std::vector<CyclePeaks> PeaksPerCycle(std::span<const DataPoint> points,
                                      std::span<const std::uint8_t> cycles,
                                      std::span<const std::uint8_t> flags)
{
    std::vector<CyclePeaks> result;
    // Points past the end of `cycles`, or the reverse, are ignored throughout.
    const std::size_t count = std::min(points.size(), cycles.size());
    if (count == 0)
        return result;
    points = points.first(count);

    // The cycles: runs of one number.
    std::vector<std::int32_t> runOf(count);
    // Example: cycles 1,1,2,2,2 give runs 0..1 and 2..4 and runOf 0,0,1,1,1. A number that comes
    // back later, as in 1,2,1, starts a run of its own.
    for (std::size_t begin = 0; begin < count;) {
        std::size_t end = begin;
        while (end + 1 < count && cycles[end + 1] == cycles[begin])
            ++end;
        CyclePeaks c;
        c.cycle = cycles[begin];
        c.first = std::int32_t(begin);
        c.last = std::int32_t(end);
        std::fill(runOf.begin() + std::ptrdiff_t(begin), runOf.begin() + std::ptrdiff_t(end) + 1,
                  std::int32_t(result.size()));
        result.push_back(c);
        begin = end + 1;
    }

    // Every leg's peak, each after a turn measured on the one before it. The
    // faradaic current of every point (its leg's background taken off) since
    // the electrode last started afresh goes along: the current after a turn
    // is found from all of it. A leg without a peak of its own takes the
    // background of its neighbour across the jump at their turn.
    const std::vector<SweepLeg> legs = SplitLegs(points, 0, std::int32_t(count) - 1);
    std::vector<std::optional<ReadPeak>> read(legs.size());
    std::vector<std::optional<Baseline>> backgrounds(legs.size());
    std::vector<double> faradaic(count, 0);
    // restLeg is the leg where the current faradaic history begins. filled counts the legs whose
    // faradaic values are written, which must happen before a later leg reads that history.
    std::size_t restLeg = 0, filled = 0;
    const auto jump = [&](std::size_t k) {
        return CurrentsAtTurn(points, legs[k - 1], legs[k], flags).jump();
    };
    const auto fill = [&](std::size_t k) {
        // Outside the rest leg a leg's first point is skipped, keeping the value the leg before
        // wrote for it. A flagged point repeats the previous point's value, and the j > 0 guard
        // keeps index -1 out.
        for (std::int32_t j = legs[k].first + (k == restLeg ? 0 : 1); j <= legs[k].last; ++j) {
            const DataPoint &p = points[std::size_t(j)];
            faradaic[std::size_t(j)] = IsFlagged(flags, j) && j > 0
                                           ? faradaic[std::size_t(j) - 1]
                                           : p.Current - backgrounds[k]->at(p.Potential);
        }
    };
    for (std::size_t k = 0; k < legs.size(); ++k) {
        std::optional<LegPeak> peak = MainPeakOfLeg(points, legs[k], flags);
        // A peak resting on clipped points is dropped, so the leg is treated as having none.
        if (peak && PeakOnFlaggedPoints(points, flags, peak->fit, pfClipped))
            peak.reset();
        const ReadPeak *before = k > 0 && read[k - 1] ? &*read[k - 1] : nullptr;
        if (peak && before &&
            (runOf[std::size_t(before->peak.fit.index)] == runOf[std::size_t(peak->fit.index)] ||
             RunsOn(points, *before, legs[k], flags))) {
            // The history runs from the rest leg's first point through this leg's first point,
            // which PeakAfterTurn takes as the turn's current.
            const std::size_t from = std::size_t(legs[restLeg].first);
            const std::span<const double> history = std::span<const double>(faradaic).subspan(
                from, std::size_t(legs[k].first) - from + 1);
            read[k] = PeakAfterTurn(points, *before, *peak, history, flags);
        } else if (peak) {
            // restLeg and filled only move when a previous peak existed. Before any peak the
            // history keeps starting at leg 0.
            if (before) // a cycle measured afresh: its electrode's history starts here
                restLeg = filled = k;
            read[k] = ReadPeak{*peak, peak->foot.line};
        }

        if (read[k])
            backgrounds[k] = read[k]->background;
        else if (k > restLeg && backgrounds[k - 1])
            backgrounds[k] =
                Baseline{backgrounds[k - 1]->slope, backgrounds[k - 1]->intercept + jump(k)};
        if (!backgrounds[k])
            continue;
        // Legs before the first one with a background get one now, walking back and subtracting
        // each turn's jump. Example: leg 2 has b, so leg 1 gets b - jump(2) and leg 0 gets that
        // minus jump(1).
        for (std::size_t j = k; j > filled && !backgrounds[j - 1]; --j)
            backgrounds[j - 1] =
                Baseline{backgrounds[j]->slope, backgrounds[j]->intercept - jump(j)};
        for (; filled <= k; ++filled)
            fill(filled);
    }

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (CyclePeaks &c : result) {
        // The main peak of each direction: the tallest of the cycle.
        const std::int32_t run = runOf[std::size_t(c.first)];
        for (std::size_t k = 0; k < legs.size(); ++k) {
            std::optional<PeakFit> &best = legs[k].direction > 0 ? c.anodic : c.cathodic;
            if (read[k] && runOf[std::size_t(read[k]->peak.fit.index)] == run &&
                (!best || std::fabs(read[k]->peak.fit.height()) > std::fabs(best->height())))
                best = read[k]->peak.fit;
            // Clipped is recorded even when a peak was found, but only the table's missing case
            // shows it. Legs with direction 0 are skipped.
            if (legs[k].direction != 0 && AnyClipped(flags, legs[k], c.first, c.last))
                (legs[k].direction > 0 ? c.anodicMissing : c.cathodicMissing) =
                    MissingPeak::Clipped;
        }
        c.anodicFirst = !c.cathodic || (c.anodic && c.anodic->index < c.cathodic->index);
        c.halfWave = c.separation = c.ratio = nan;
        if (c.anodic && c.cathodic) {
            c.halfWave = 0.5 * (c.anodic->potential + c.cathodic->potential);
            c.separation = c.anodic->potential - c.cathodic->potential;
            // A zero cathodic height makes the ratio infinite or NaN, which the table writes as
            // ipc 0.
            c.ratio = std::fabs(c.anodic->height() / c.cathodic->height());
        }
    }
    return result;
}

QString PeakTableText(const std::vector<CyclePeaks> &peaks, double unitFactor,
                      const QString &unitText)
{
    const int potentialDigits = 1;
    double largest = 0;
    for (const CyclePeaks &c : peaks)
        for (const std::optional<PeakFit> &p : {c.anodic, c.cathodic})
            if (p && std::isfinite(p->height()))
                largest = std::max(largest, std::fabs(p->height() / unitFactor));
    // One decimal count serves both current columns of every row. Example: a largest height of
    // 12.3 units gives 2 decimals. No finite peak leaves largest at 0 and gives 3.
    const int currentDigits = AnalysisDecimals(largest);

    const QString tab = QStringLiteral("\t");
    const QString i = QStringLiteral(" / ") + unitText;
    QString text = QStringLiteral("Cycle\tEpa / mV\tipa") + i + QStringLiteral("\tEpc / mV\tipc") +
                   i + QStringLiteral("\tE1/2 / mV\tΔEp / mV\t|ipa/ipc|\r\n");
    const auto why = [](MissingPeak missing) {
        return missing == MissingPeak::Clipped ? QStringLiteral("clipped")
                                               : QStringLiteral("no peak");
    };
    for (const CyclePeaks &c : peaks) {
        text += QString::number(c.cycle);
        const std::pair<const std::optional<PeakFit> &, MissingPeak> sides[] = {
            {c.anodic, c.anodicMissing}, {c.cathodic, c.cathodicMissing}};
        for (const auto &[p, missing] : sides) {
            if (p)
                text += tab + FixedText(p->potential * 1000, potentialDigits) + tab +
                        FixedText(p->height() / unitFactor, currentDigits);
            else
                text += tab + why(missing) + tab + why(missing);
        }
        // Fills the three derived columns when a side is missing. Naming a missing anodic peak
        // takes precedence over a missing cathodic one.
        const QString absent = !c.anodic && !c.cathodic ? QStringLiteral("no peaks")
                               : !c.anodic              ? QStringLiteral("no Epa")
                                                        : QStringLiteral("no Epc");
        const bool both = c.anodic && c.cathodic;
        text += tab + (both ? FixedText(c.halfWave * 1000, potentialDigits) : absent);
        text += tab + (both ? FixedText(c.separation * 1000, potentialDigits) : absent);
        text += tab + (both && std::isfinite(c.ratio) ? FixedText(c.ratio, 2)
                       : both                         ? QStringLiteral("ipc 0")
                                                      : absent);
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace redox
