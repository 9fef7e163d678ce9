/*
 * Recognises tab-separated exports whose first non-blank line holds only double-quoted headings.
 * It lays out a single table from the next line to the end of the file, with currents sampled at
 * the end of each step.
 */
#include "files/exports/ExportReader.h"
#include "files/exports/ExportReaders.h"

namespace redox
{

namespace
{

std::optional<ExportLayout> QuotedTabLayout(const QStringList &lines)
{
    int heading = 0;
    while (heading < int(lines.size()) && lines[heading].trimmed().isEmpty())
        ++heading;
    if (heading == int(lines.size()) || !lines[heading].contains(u'\t'))
        return std::nullopt;
    // Every cell must be quoted, including an empty one between two tabs. A single bare heading
    // refuses the format, while a quoted empty heading ("") passes.
    for (const QStringView cell : QStringView(lines[heading]).split(u'\t')) {
        const QStringView text = cell.trimmed();
        if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
            return std::nullopt;
    }
    RowsLayout rows;
    rows.Columns = ChooseColumns(SplitCells(lines[heading], u'\t'));
    if (!rows.Columns.Usable())
        return std::nullopt;
    rows.From = heading + 1;
    rows.To = int(lines.size());
    rows.DecimalComma = DecimalCommaFrom(lines, rows.From, u'\t');
    ExportLayout layout;
    layout.Tables.push_back(rows);
    layout.Facts.Format = QStringLiteral("tab-separated export with quoted headings");
    layout.Facts.SampledAtStepEnd = true;
    return layout;
}

} // namespace

MeasurementReader QuotedTabReader()
{
    return ExportReader<QuotedTabLayout>();
}

} // namespace redox
