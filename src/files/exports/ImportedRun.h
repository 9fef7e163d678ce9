#pragma once

#include "files/MeasurementReader.h"
#include "files/exports/ColumnNames.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace redox
{

// The rows of another instrument's export, in V, A and s.
struct ExportRows {
    std::vector<DataPoint> Points;
    std::vector<double> Times;    // one per point, when the export has a time column
    std::vector<double> Scans;    // one per point, when it has a scan or cycle column
    std::vector<int> LineNumbers; // the 1-based line each point was read from
};

// How the rows of one export are laid out: lines [From, To) hold them.
struct RowsLayout {
    int From = 0;
    int To = 0;
    QChar Delimiter = u'\t';
    bool DecimalComma = false;
    ColumnChoice Columns;
};

// Whether the rows from `from` on write "," as their decimal mark: the first
// row holding a digit tells, unless the cells are delimited by commas.
bool DecimalCommaFrom(const QStringList &lines, int from, QChar delimiter);

// Appends the rows of the layout; a row with an empty cell where a chosen
// column is, or an empty line, is passed over. A cell that is not a number
// refuses the file: the reason names its line.
std::optional<QString> ReadExportRows(const QStringList &lines, const RowsLayout &layout,
                                      ExportRows &rows);

// What the export itself says about the run, beside its rows.
struct ExportFacts {
    QString Format;                   // "delimited text", said in the description
    bool SampledAtStepEnd = false;    // else the current is the step's mean
    std::optional<double> SweepSpeed; // V/s, when the header gives it
    std::optional<QString> RunStartText;
};

// Why the rows are no cyclic voltammogram the program can take: too few
// points, more than one run can measure, or a potential that never turns.
std::optional<QString> RunRefusal(const ExportRows &rows);

// The rows as a measurement file: the setup taken from the data (vertices,
// start and end, start direction, the median step and the time per step,
// the cycles from the scan column or else from the turns, the current unit
// that suits the currents), the points in mV and that unit, and the times
// and sampling kept beside them.
LoadedDataFile ImportedFile(ExportRows &&rows, const ExportFacts &facts);

// The lines of an export's bytes: UTF-8 (or Windows-1252), a byte-order
// mark taken off, CR LF or LF. Nothing for bytes with a zero byte.
std::optional<QStringList> ExportLines(const QByteArray &bytes);

} // namespace redox
