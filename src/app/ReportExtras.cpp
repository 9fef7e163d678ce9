/*
 * Builds the optional report sections of one measurement as ReportSections of tab-separated lines:
 * its peaks per cycle, its runs of flagged points, and the simulated cell that the settings hold.
 * The peak and flag sections read flags only through IsFlagged, so a point it rejects counts as
 * unflagged.
 */
#include "app/ReportExtras.h"

#include "analysis/CyclePeaks.h"
#include "common/NumberText.h"
#include "common/ProfileFile.h"
#include "electrochem/CellKinds.h"
#include "flags/PointFlags.h"
#include "graph/GraphViewSettings.h"
#include "instrument/sim/SimulatorSettings.h"
#include "technique/cv/CycleNumbering.h"

#include <algorithm>

namespace redox
{

namespace
{

// Cycles the View menu offers one by one.
constexpr int kMenuCycles = 50;

QString FlagWords(std::uint8_t flags)
{
    // The words come in a fixed order, so a point that is both clipped and in a gap reads
    // "clipped, gap".
    QStringList words;
    if (flags & pfClipped)
        words << QStringLiteral("clipped");
    if (flags & pfLate)
        words << QStringLiteral("late");
    if (flags & pfFewReadings)
        words << QStringLiteral("few readings");
    if (flags & pfGap)
        words << QStringLiteral("gap");
    return words.join(QStringLiteral(", "));
}

} // namespace

int ShownCycleSetting(const ProfileFile &settings)
{
    // A stored value outside the menu's range is pulled into it: 75 reads as 50 and -3 as 0.
    return std::clamp(settings.ReadInteger(kGraphViewSection, QStringLiteral("Shown cycle"), 0), 0,
                      kMenuCycles);
}

ReportSection PeaksSection(DataSet data, int cycle, double unitFactor, const QString &unitText)
{
    // data is a copy, so the cycles computed here stay out of the caller's data set.
    ComputePointCycles(data);
    const std::size_t count = data.PointCycles.size();
    std::vector<std::uint8_t> flags(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        if (IsFlagged(data.PointFlags, std::int64_t(i)))
            flags[i] = data.PointFlags[i];
    // A cycle's peaks are kept only when all its points, first to last, lie in the shown range,
    // whose end is one past its last point.
    const PointRange shown = ShownPointsOrAll(data, cycle);
    std::vector<CyclePeaks> peaks;
    for (const CyclePeaks &c :
         PeaksPerCycle(std::span(data.Points.data(), count), data.PointCycles, flags))
        if (c.first >= shown.first && c.last < shown.end)
            peaks.push_back(c);
    return TabTextSection(QStringLiteral("peaks"), QStringLiteral("Peaks"),
                          PeakTableText(peaks, unitFactor, unitText));
}

std::vector<ReportSection> FlaggedPointsSection(const DataSet &data)
{
    ReportSection section{QStringLiteral("flags"), QStringLiteral("Flagged points"),
                          {QStringLiteral("Points\tE / mV\tFlag")}};
    // A negative PointCount counts as 0, and one above Points.size() is cut down to it, so every
    // index below stays inside Points.
    const std::size_t count =
        std::min(std::size_t(std::max(0, data.PointCount)), data.Points.size());
    const auto flagsOf = [&](std::size_t i) {
        return IsFlagged(data.PointFlags, std::int64_t(i)) ? data.PointFlags[i] : 0;
    };
    // A run of points flagged alike is one line: a clipped wave top is
    // hundreds of points.
    for (std::size_t i = 0; i < count;) {
        const std::uint8_t flags = flagsOf(i);
        std::size_t last = i;
        while (last + 1 < count && flagsOf(last + 1) == flags)
            ++last;
        // Unflagged runs still advance i but print nothing. For example, points 10, 11 and 12 all
        // clipped give one line: "10-12", their first and last potentials in mV to one decimal,
        // and "clipped". A lone point gives its index and one potential.
        if (flags != 0) {
            const QString first = FixedText(data.Points[i].Potential * 1000, 1);
            section.Lines << (last == i ? QString::number(i) + u'\t' + first
                                        : QStringLiteral("%1-%2\t%3 .. %4")
                                              .arg(i)
                                              .arg(last)
                                              .arg(first, FixedText(data.Points[last].Potential * 1000, 1))) +
                                 u'\t' + FlagWords(flags);
        }
        i = last + 1;
    }
    // Only the header line left means no point was flagged, and the section is dropped.
    if (section.Lines.size() == 1)
        return {};
    return {section};
}

ReportSection CellSection(const ProfileFile &settings)
{
    sim::SimulatorSettings cell;
    cell.load(settings);
    // The kind's field list decides which lines follow the line that names the cell.
    const electrochem::CellKind &kind = electrochem::CellKindNamed(cell.cell);
    ReportSection section{QStringLiteral("cell"), QStringLiteral("Simulated cell and electrode"),
                          {QStringLiteral("Cell\t") + kind.name}};
    for (const electrochem::CellField &field : kind.fields) {
        QString value = field.in(cell);
        // The units are UTF-8 ("°C").
        if (*field.unit)
            value += u' ' + QString::fromUtf8(field.unit);
        section.Lines << QString::fromUtf8(field.key) + u'\t' + value;
    }
    return section;
}

} // namespace redox
