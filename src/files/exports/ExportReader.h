#pragma once

#include "files/MeasurementReader.h"
#include "files/exports/ImportedRun.h"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

namespace redox
{

// Where an export keeps its rows (one table, or one per cycle) and what it
// says about the run.
struct ExportLayout {
    std::vector<RowsLayout> Tables;
    ExportFacts Facts;
};

// Finds the layout of one format in a file's lines, or nothing when the
// lines are not of that format. It looks at the headings only, never at the
// numbers, so that a file with a bad number is still recognised, and
// refused with the line named.
using LayoutFinder = std::optional<ExportLayout> (*)(const QStringList &lines);

bool ExportClaims(LayoutFinder find, const QByteArray &bytes);
std::optional<QString> ExportRefusal(LayoutFinder find, const QByteArray &bytes,
                                     const QString &fileName);
bool ExportRead(LayoutFinder find, QByteArrayView bytes, LoadedDataFile &file,
                const ProgressCallback &progress);

// The reader of the format whose layout `Find` finds.
template <LayoutFinder Find> MeasurementReader ExportReader()
{
    return MeasurementReader{
        [](const QByteArray &bytes) { return ExportClaims(Find, bytes); },
        [](const QByteArray &bytes, const QString &fileName) {
            return ExportRefusal(Find, bytes, fileName);
        },
        [](QByteArrayView bytes, LoadedDataFile &file, const ProgressCallback &progress) {
            return ExportRead(Find, bytes, file, progress);
        }};
}

} // namespace redox
