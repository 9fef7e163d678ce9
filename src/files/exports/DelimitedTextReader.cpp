/*
 * Finds the first of the first 100 lines whose headings name both a potential and a current. Every
 * line after it, to the end of the file, is taken as rows in that line's delimiter. The finder is
 * wrapped into a MeasurementReader.
 */
#include "files/exports/ExportReader.h"
#include "files/exports/ExportReaders.h"

namespace redox
{

namespace
{

// The headings stand within the first lines, after any notes.
constexpr int kDelimitedHeadingWithin = 100;

std::optional<ExportLayout> DelimitedTextLayout(const QStringList &lines)
{
    for (int i = 0; i < kDelimitedHeadingWithin && i < int(lines.size()); ++i) {
        RowsLayout rows;
        rows.Delimiter = DelimiterOf(lines[i]);
        rows.Columns = ChooseColumns(SplitCells(lines[i], rows.Delimiter));
        if (!rows.Columns.Usable())
            continue;
        rows.From = i + 1;
        rows.To = int(lines.size());
        rows.DecimalComma = DecimalCommaFrom(lines, rows.From, rows.Delimiter);
        ExportLayout layout;
        layout.Tables.push_back(rows);
        layout.Facts.Format = QStringLiteral("delimited text");
        return layout;
    }
    return std::nullopt;
}

} // namespace

MeasurementReader DelimitedTextReader()
{
    return ExportReader<DelimitedTextLayout>();
}

} // namespace redox
