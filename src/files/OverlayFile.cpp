/*
 * Reads a saved data file as a reference curve while leaving the present measurement untouched. It
 * loads the file whole, rejects a technique whose x quantity differs from the plot's, scales the
 * currents by the file's own unit, and keeps exactly PointCount points.
 */
#include "files/OverlayFile.h"

#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "measurement/SweepLimits.h"
#include "technique/Techniques.h"

#include <QFileInfo>
#include <iterator>

namespace redox
{

std::optional<std::vector<DataPoint>> ReadOverlayFile(const QString &path,
                                                      double fallbackUnitFactor, QString *error,
                                                      XQuantity plotted)
{
    LoadedDataFile file;
    if (!LoadDataFile(path, file, error))
        return std::nullopt;
    // The reader has refused a technique it does not know.
    const Technique *technique =
        file.Setup.Technique ? TechniqueByKey(*file.Setup.Technique) : &CyclicVoltammetry();
    // A null technique passes this check; only a known technique with a different x quantity is
    // rejected.
    if (technique && technique->X().quantity != plotted) {
        if (error)
            *error = QStringLiteral("%1 holds a measurement by %2, whose currents are against "
                                    "%3; the graph is against %4, so it cannot be drawn over it.")
                         .arg(QFileInfo(path).fileName(), technique->Name().toLower(),
                              QString::fromLatin1(technique->X().caption).toLower(),
                              plotted == XQuantity::Time ? QStringLiteral("time")
                                                         : QStringLiteral("potential"));
        return std::nullopt;
    }
    // An absent unit text, or one CurrentUnitIndexOf does not find (index below 0), keeps the
    // fallback factor.
    double factor = fallbackUnitFactor;
    if (const std::optional<QString> unit = file.Setup.CurrUnitBox)
        if (const int k = CurrentUnitIndexOf(*unit); k >= 0)
            factor = CurrentUnitFactorOf(k);
    DataFilePoints &points = file.Points;
    ScaleCurrents(points, factor);
    // A count of zero or less gives no curve, even when the store holds slots.
    if (points.PointCount <= 0) {
        if (error)
            *error = QFileInfo(path).fileName() + QStringLiteral(" holds no points to draw.");
        return std::nullopt;
    }
    // This keeps slots 0 to PointCount - 1; for example, a PointCount of 500 keeps 500 points and
    // drops the spare last slot.
    points.Points.resize(std::size_t(points.PointCount));
    return std::move(points.Points);
}

} // namespace redox
