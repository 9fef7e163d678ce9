/*
 * Recognises exports made of tab-separated named sections, where a "<name><TAB>TABLE" line is
 * followed by tab-led lines of names, units and rows. Each table with usable columns becomes its
 * own RowsLayout; the others are skipped. A SCANRATE line met while scanning sets the sweep speed,
 * given in mV/s and divided by 1000. The format is refused only when no table is usable.
 */
#include "files/exports/ExportReader.h"
#include "files/exports/ExportReaders.h"

namespace redox
{

namespace
{

// "CURVE1<TAB>TABLE...": a table section; its rows are the lines that
// start with a tab.
bool OpensTable(const QString &line)
{
    const QStringList cells = line.split(u'\t');
    return cells.size() >= 2 && !cells[0].isEmpty() && cells[1] == QLatin1String("TABLE");
}

bool InTable(const QString &line)
{
    return line.startsWith(u'\t');
}

std::optional<ExportLayout> SectionTableLayout(const QStringList &lines)
{
    ExportLayout layout;
    const int count = int(lines.size());
    for (int i = 0; i < count; ++i) {
        const QStringList cells = lines[i].split(u'\t');
        // "SCANRATE<TAB>QUANT<TAB>100<TAB>Scan Rate (mV/s)"
        if (cells.size() >= 3 && cells[0] == QLatin1String("SCANRATE"))
            if (const std::optional<double> v = ReadCellNumber(cells[2], false))
                layout.Facts.SweepSpeed = *v / 1000;
        // A table needs both its names line and its units line to start with a tab. Without them
        // the line is only checked for a scan rate.
        if (!OpensTable(lines[i]) || i + 2 >= count || !InTable(lines[i + 1]) ||
            !InTable(lines[i + 2]))
            continue;
        const QStringList names = SplitCells(lines[i + 1], u'\t');
        const QStringList units = SplitCells(lines[i + 2], u'\t');
        // Each heading joins its name and unit, so "Vf" and "V vs. Ref." give "Vf (V vs. Ref.)".
        // An empty or missing unit leaves the name alone.
        QStringList headings;
        for (int k = 0; k < int(names.size()); ++k)
            headings << (k < int(units.size()) && !units[k].isEmpty()
                             ? QStringLiteral("%1 (%2)").arg(names[k], units[k])
                             : names[k]);
        RowsLayout rows;
        rows.Columns = ChooseColumns(headings);
        if (!rows.Columns.Usable())
            continue;
        rows.From = i + 3;
        rows.To = rows.From;
        // The rows end at the first line that does not start with a tab, or at the end of the
        // file.
        while (rows.To < count && InTable(lines[rows.To]))
            ++rows.To;
        rows.DecimalComma = DecimalCommaFrom(lines, rows.From, u'\t');
        layout.Tables.push_back(rows);
        // Skips the table's rows. After ++i the line that ended the table is examined next, so a
        // SCANRATE line or another table right after it is still seen.
        i = rows.To - 1;
    }
    if (layout.Tables.empty())
        return std::nullopt;
    layout.Facts.Format = QStringLiteral("tabular text with named sections");
    layout.Facts.SampledAtStepEnd = true;
    return layout;
}

} // namespace

MeasurementReader SectionTableReader()
{
    return ExportReader<SectionTableLayout>();
}

} // namespace redox
