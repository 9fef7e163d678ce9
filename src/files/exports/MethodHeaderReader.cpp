/*
 * Recognises comma-separated exports led by "name = value" method lines, and reads the sweep speed
 * from a "Scan Rate" line along the way. The search ends at the first comma line whose cells give
 * usable columns. That line must come after at least one method line, and the rows run from the
 * line after it to the end of the file.
 */
#include "files/exports/ExportReader.h"
#include "files/exports/ExportReaders.h"

#include <QRegularExpression>

namespace redox
{

namespace
{

// The headings follow the method within this many lines.
constexpr int kMethodHeadingWithin = 200;

std::optional<ExportLayout> MethodHeaderLayout(const QStringList &lines)
{
    // The optional "m" is captured apart from the number, so "Scan Rate (mV/s) = 100" gives 0.1
    // V/s. A later rate line replaces an earlier one.
    static const QRegularExpression speed(
        QStringLiteral("^\\s*scan rate\\s*\\(\\s*(m?)V/s\\s*\\)\\s*=\\s*([-+0-9.eE]+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    ExportLayout layout;
    int methodLines = 0;
    for (int i = 0; i < kMethodHeadingWithin && i < int(lines.size()); ++i) {
        const QString &line = lines[i];
        if (line.contains(u'=')) {
            ++methodLines;
            if (const QRegularExpressionMatch m = speed.match(line); m.hasMatch())
                if (const std::optional<double> v = ReadCellNumber(m.captured(2), false))
                    layout.Facts.SweepSpeed = *v * (m.captured(1).isEmpty() ? 1 : 1e-3);
            continue;
        }
        // Lines with neither "=" nor "," are passed over. So are comma lines whose cells name no
        // usable columns, and the search goes on past them.
        if (!line.contains(u','))
            continue;
        RowsLayout rows;
        rows.Delimiter = u',';
        rows.Columns = ChooseColumns(SplitCells(line, u','));
        if (!rows.Columns.Usable())
            continue;
        // Usable headings with no method line before them mean this is not the format, so the
        // search stops instead of going on.
        if (methodLines == 0)
            return std::nullopt;
        rows.From = i + 1;
        rows.To = int(lines.size());
        layout.Tables.push_back(rows);
        layout.Facts.Format = QStringLiteral("comma-separated export with a method header");
        layout.Facts.SampledAtStepEnd = true;
        return layout;
    }
    return std::nullopt;
}

} // namespace

MeasurementReader MethodHeaderReader()
{
    return ExportReader<MethodHeaderLayout>();
}

} // namespace redox
