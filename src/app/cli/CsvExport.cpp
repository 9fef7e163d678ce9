#include "app/cli/CsvExport.h"

#include "common/NumberText.h"

namespace redox::cli
{

QByteArray CsvExportBytes(const SavedMeasurement &m)
{
    const std::int64_t points = std::max<std::int32_t>(m.PointCount, 0);
    QString out;
    out.reserve(qsizetype(32 + 24 * points));
    out.append(QStringLiteral("E/mV,I/") + m.Parameters.CurrUnitBox + u'\n');
    for (std::int64_t slot = 0; slot < points; ++slot) {
        const DataPoint point = PointAt(m.Points, slot);
        out.append(FixedText(point.Potential * 1000, m.PotentialDigits));
        out.append(u',');
        out.append(FixedText(point.Current / m.CurrentUnitFactor, m.CurrentDigits + 2));
        out.append(u'\n');
    }
    return out.toUtf8();
}

} // namespace redox::cli
