#pragma once

#include "files/SavedMeasurement.h"

#include <QByteArray>

namespace redox::cli
{

// A plain table for spreadsheets and pandas: the header "E/mV,I/<unit>" and
// one row per point the graph draws (slots 0..PointCount - 1), potentials in
// mV and currents in the file's unit with the decimals of the data file,
// "." as decimal separator, lines ended by LF.
QByteArray CsvExportBytes(const SavedMeasurement &m);

} // namespace redox::cli
