#include "files/OverlayFile.h"

#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "measurement/SweepLimits.h"

#include <QFileInfo>
#include <iterator>

namespace redox
{

std::optional<std::vector<DataPoint>> ReadOverlayFile(const QString &path,
                                                      double fallbackUnitFactor, QString *error)
{
    LoadedDataFile file;
    if (!LoadDataFile(path, file, error))
        return std::nullopt;
    double factor = fallbackUnitFactor;
    if (const std::optional<QString> unit = file.Setup.CurrUnitBox)
        if (const int k = CurrentUnitIndexOf(*unit); k >= 0)
            factor = CurrentUnitFactorOf(k);
    DataFilePoints &points = file.Points;
    ScaleCurrents(points, factor);
    if (points.PointCount <= 0) {
        if (error)
            *error = QFileInfo(path).fileName() + QStringLiteral(" holds no points to draw.");
        return std::nullopt;
    }
    points.Points.resize(std::size_t(points.PointCount));
    return std::move(points.Points);
}

} // namespace redox
