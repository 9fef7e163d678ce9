#include "files/DataView.h"

#include "common/NumberText.h"
#include "files/MeasurementText.h"
#include "graph/GraphState.h"

#include <QStringList>

namespace redox {

QString ViewHeader(const ViewColumns &columns, const QString &unitText)
{
    QString header;
    if (columns.Point)
        header += QStringLiteral("Point\t");
    if (columns.Cycle)
        header += QStringLiteral("Cycle\t");
    if (columns.Time)
        header += QStringLiteral("Time [s]\t");
    if (columns.Potential)
        header += QStringLiteral("E [V]\t");
    if (columns.Current)
        header += QStringLiteral("i [") + unitText + u']';
    return header;
}

QString ViewTable(const ViewColumns &columns, const ViewSource &source)
{
    if (source.PointCount <= 0)
        return QStringLiteral("No data");

    const std::int64_t rows = std::int64_t(source.PointCount) + 1;
    const int currentDecimals = source.CurrentDigits + 1;

    QString out;
    out.reserve(qsizetype(rows * 48));
    double damped = PointAt(source.Points, 0).Current;
    for (std::int64_t i = 0; i < rows; ++i) {
        const DataPoint point = PointAt(source.Points, i);
        // The smoothing runs over every row, shown or not, so the current
        // column reads the same whichever other columns are chosen.
        damped = SmoothStep(damped, point.Current, source.DampingFactor);

        if (i > 0)
            out.append(u'\n');
        bool first = true;
        auto cell = [&](const QString &text) {
            if (!first)
                out.append(u'\t');
            out.append(text);
            first = false;
        };
        if (columns.Point)
            cell(QString::number(i));
        if (columns.Cycle) {
            // Without steps between the vertex potentials there is no cycle
            // to count: every row belongs to the first.
            const std::int64_t cycle =
                source.PointsPerCycle > 0 ? (i + 1) / source.PointsPerCycle + 1 : 1;
            cell(QString::number(cycle));
        }
        if (columns.Time)
            cell(FixedText(double(i) * source.MeasPeriod, 3));
        if (columns.Potential)
            cell(FixedText(point.Potential, 3));
        if (columns.Current)
            cell(FixedText(damped / source.CurrentUnitFactor, currentDecimals));
    }
    return out;
}

QByteArray ViewFileBytes(const QString &header, const QString &table)
{
    QString out;
    out.reserve(header.size() + table.size() + table.count(u'\n') + 4);
    out.append(header);
    out.append(u"\r\n");
    if (!table.isEmpty()) {
        qsizetype start = 0;
        while (true) {
            const qsizetype end = table.indexOf(u'\n', start);
            out.append(QStringView(table).mid(start, (end < 0 ? table.size() : end) - start));
            out.append(u"\r\n");
            if (end < 0)
                break;
            start = end + 1;
        }
    }
    return out.toUtf8();
}

} // namespace redox
