#include "files/OverlayFile.h"

#include "files/DataFile.h"
#include "files/DataFileOpen.h"
#include "measurement/SweepLimits.h"

#include <QFileInfo>
#include <iterator>

namespace redox
{

std::optional<std::vector<DataPoint>> ReadOverlayFile(const QString &path,
                                                      double fallbackUnitFactor, QString *error)
{
    QByteArray lines;
    if (!ReadDataFileBytes(path, lines, error))
        return std::nullopt;
    double factor = fallbackUnitFactor;
    if (const std::optional<QString> unit = ReadDataFileSetup(lines).CurrUnitBox) {
        for (int k = 0; k < int(std::size(CurrentUnitNames)); ++k)
            if (*unit == QLatin1String(CurrentUnitNames[k]))
                factor = CurrentUnitFactorOf(k);
    }
    DataFilePoints points = ReadDataFilePoints(lines, factor);
    if (points.PointCount <= 0) {
        if (error)
            *error = QFileInfo(path).fileName() + QStringLiteral(" holds no points to draw.");
        return std::nullopt;
    }
    points.Points.resize(std::size_t(points.PointCount));
    return std::move(points.Points);
}

} // namespace redox
