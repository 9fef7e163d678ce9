/*
 * Shared steps for export readers that differ only in their LayoutFinder: claiming a file from its
 * head, explaining why it is refused, and reading its rows into a LoadedDataFile. Each step splits
 * the text into lines, asks the finder for a layout, and reads every table of that layout in
 * order.
 */
#include "files/exports/ExportReader.h"

#include "common/TextFile.h"

namespace redox
{

namespace
{

// Every format tells itself in its first lines: a claim looks no further.
constexpr qsizetype kClaimBytes = 256 * 1024;

std::optional<QString> ReadRows(const QStringList &lines, const ExportLayout &layout,
                                ExportRows &rows)
{
    for (std::size_t t = 0; t < layout.Tables.size(); ++t) {
        const RowsLayout &table = layout.Tables[t];
        const std::size_t before = rows.Points.size();
        if (std::optional<QString> why = ReadExportRows(lines, table, rows))
            return why;
        // Tables without a scan column are one cycle each.
        if (layout.Tables.size() > 1 && table.Columns.Scan < 0)
            rows.Scans.insert(rows.Scans.end(), rows.Points.size() - before, double(t));
    }
    return std::nullopt;
}

} // namespace

bool ExportClaims(LayoutFinder find, const QByteArray &bytes)
{
    // A NUL byte marks binary data, and no text export claims it.
    if (bytes.contains('\0'))
        return false;
    QByteArrayView head = WithoutEncodingMark(bytes);
    if (head.size() > kClaimBytes) {
        head = head.first(kClaimBytes);
        // The cut head is trimmed back to its last line end so that no half line is judged; if the
        // first 256 KiB hold no line end, no text is left to judge.
        head = head.first(head.lastIndexOf('\n') + 1);
    }
    return bool(find(SplitLines(DecodeTextPart(head))));
}

std::optional<QString> ExportRefusal(LayoutFinder find, const QByteArray &bytes,
                                     const QString &fileName)
{
    const std::optional<QStringList> lines = ExportLines(bytes);
    const std::optional<ExportLayout> layout = lines ? find(*lines) : std::nullopt;
    if (!layout)
        return QStringLiteral("%1 is not a data file: no column of potentials and one of currents "
                              "were found.")
            .arg(fileName);
    ExportRows rows;
    std::optional<QString> why = ReadRows(*lines, *layout, rows);
    if (!why)
        why = RunRefusal(rows);
    if (why)
        return QStringLiteral("%1 is not opened: %2.").arg(fileName, *why);
    return std::nullopt;
}

bool ExportRead(LayoutFinder find, QByteArrayView bytes, LoadedDataFile &file,
                const ProgressCallback &progress)
{
    const std::optional<QStringList> lines = ExportLines(bytes.toByteArray());
    const std::optional<ExportLayout> layout = lines ? find(*lines) : std::nullopt;
    ExportRows rows;
    // ReadRows and RunRefusal return a reason on failure, so any reason makes the read fail.
    if (!layout || ReadRows(*lines, *layout, rows) || RunRefusal(rows))
        return false;
    // Progress is reported once, with all the bytes, after the rows are read; a cancel at that
    // point discards the read.
    if (progress && !progress(bytes.size(), bytes.size()))
        return false;
    file = ImportedFile(std::move(rows), layout->Facts);
    return true;
}

} // namespace redox
