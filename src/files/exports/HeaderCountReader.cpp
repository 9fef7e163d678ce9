/*
 * Recognises exports whose header block states its own length in one of its first five lines, and
 * hands the resulting layout to the shared export reader. The stated count picks the heading line
 * and the start of the rows, which run to the end of the file. Whether the chosen current column
 * is an averaged one decides if the currents count as sampled at the end of each step.
 */
#include "files/exports/ExportReader.h"
#include "files/exports/ExportReaders.h"

#include <QRegularExpression>

namespace redox
{

namespace
{

// The header block states its length within its first lines.
constexpr int kCountWithin = 5;

std::optional<ExportLayout> HeaderCountLayout(const QStringList &lines)
{
    static const QRegularExpression count(QStringLiteral("header lines\\s*:\\s*(\\d+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < kCountWithin && i < int(lines.size()); ++i) {
        const QRegularExpressionMatch match = count.match(lines[i]);
        if (!match.hasMatch())
            continue;
        const int headerLines = match.captured(1).toInt();
        // A count that would put the heading line before the count's own line, or past the end of
        // the file, refuses the format. For example, "header lines : 24" in a 20-line file is
        // refused.
        if (headerLines <= i || headerLines > int(lines.size()))
            return std::nullopt;
        const QString &heading = lines[headerLines - 1];
        RowsLayout rows;
        rows.Delimiter = DelimiterOf(heading);
        rows.Columns = ChooseColumns(SplitCells(heading, rows.Delimiter));
        if (!rows.Columns.Usable())
            return std::nullopt;
        rows.From = headerLines;
        rows.To = int(lines.size());
        rows.DecimalComma = DecimalCommaFrom(lines, rows.From, rows.Delimiter);
        ExportLayout layout;
        layout.Facts.Format = QStringLiteral("text export with a counted header block");
        layout.Facts.SampledAtStepEnd = !rows.Columns.CurrentMeaning.Averaged;
        layout.Tables.push_back(rows);
        return layout;
    }
    return std::nullopt;
}

} // namespace

MeasurementReader HeaderCountReader()
{
    return ExportReader<HeaderCountLayout>();
}

} // namespace redox
