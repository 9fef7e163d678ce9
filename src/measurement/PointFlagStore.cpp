#include "measurement/PointFlagStore.h"

#include "flags/FlagSection.h"
#include "flags/FlagTexts.h"

namespace redox
{

namespace
{

std::int64_t FlaggableSlots(const DataSet &data)
{
    // A run that ends on its planned points leaves PointCount on its last
    // complete point; every other end leaves it on a slot never closed,
    // whose flags are clear.
    return std::int64_t(data.PointCount) + 1;
}

} // namespace

FlagCounts CountPointFlags(const DataSet &data)
{
    return CountFlags(data.PointFlags, FlaggableSlots(data));
}

QStringList PointFlagLines(const DataSet &data)
{
    return FlagSectionLines(data.PointFlags, FlaggableSlots(data), data.MostLateStep);
}

QString PointFlagReportLine(const DataSet &data)
{
    const FlagCounts counts = CountPointFlags(data);
    return counts.any() ? FlagReportLine(counts) : QString();
}

void RestorePointFlags(DataSet &data, const QStringList &flagLines)
{
    StoredFlags stored = ReadFlagSection(flagLines, data.Points.size());
    data.PointFlags = std::move(stored.flags);
    data.MostLateStep = stored.mostLate;
}

} // namespace redox
