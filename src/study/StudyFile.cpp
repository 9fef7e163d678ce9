#include "study/StudyFile.h"

#include "analysis/PeakFlags.h"
#include "common/NumberText.h"
#include "files/DataFile.h"
#include "files/DataFileOpen.h"
#include "graph/GraphDrawing.h"
#include "graph/GraphScaling.h"
#include "flags/FlagSection.h"
#include "study/CurrentNoise.h"

#include <QFileInfo>
#include <cmath>
#include <iterator>

namespace redox
{

namespace
{

int UnitIndex(const QString &unit)
{
    for (std::size_t i = 0; i < std::size(CurrentUnitNames); ++i)
        if (unit == QLatin1String(CurrentUnitNames[i]))
            return int(i);
    return -1;
}

} // namespace

std::optional<StudyRow> ReadStudyFile(const QString &path, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    QByteArray lines;
    if (!ReadDataFileBytes(path, lines, error))
        return std::nullopt;
    const DataFileSetup setup = ReadDataFileSetup(lines);
    if (!setup.SweepEdit)
        return fail(QStringLiteral("the file does not give its sweep speed"));
    const double speed = StrToFloat(*setup.SweepEdit) / 1000;
    if (!(speed > 0) || !std::isfinite(speed))
        return fail(QStringLiteral("the sweep speed \"%1\" is no speed").arg(*setup.SweepEdit));
    const int unit = setup.CurrUnitBox ? UnitIndex(*setup.CurrUnitBox) : -1;
    if (unit < 0)
        return fail(QStringLiteral("the file does not give its current unit"));

    DataSet data;
    DataFilePoints read = ReadDataFilePoints(lines, CurrentUnitFactorOf(unit));
    data.Points = std::move(read.Points);
    data.PointCount = read.PointCount;
    ComputePointCycles(data);

    StudyRow row;
    row.File = QFileInfo(path).fileName();
    row.Speed = speed;
    const std::span<const DataPoint> points(data.Points.data(), data.PointCycles.size());
    row.Peaks = FirstCyclePeaks(points, data.PointCycles);
    const StoredFlags flags = ReadFlagSection(ReadDataFileFlagLines(lines), points.size());
    if (row.Peaks.anodic)
        row.AnodicFlagged = PeakOnFlaggedPoints(points, flags.flags, *row.Peaks.anodic);
    if (row.Peaks.cathodic)
        row.CathodicFlagged = PeakOnFlaggedPoints(points, flags.flags, *row.Peaks.cathodic);
    std::size_t firstCycle = 0;
    while (firstCycle < points.size() && data.PointCycles[firstCycle] == data.PointCycles[0])
        ++firstCycle;
    row.Noise = PointToPointNoise(points.first(firstCycle));
    row.MedianCurrent = MedianCurrent(points.first(firstCycle));
    return row;
}

} // namespace redox
