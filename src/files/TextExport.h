#pragma once

#include "common/Progress.h"
#include "files/SavedMeasurement.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace redox {

// The text export for other programs: title, description, the sweep
// parameters in words, then "Point<TAB>Potential<TAB>Current", a units line
// and one line per complete point (slots 0..PointCount - 1) with potentials
// in mV to PotentialDigits + 1 decimals and raw currents in the display unit
// to CurrentDigits + 1 decimals. UTF-8, every line ended by CR LF.
// Another technique heads it with its name and its fields; a time-based one
// gives times in s (kTimeDecimals) and adds the charge (ExportsCharge). One
// whose x is the potential adds the time of each point ("Time", s,
// kTimeDecimals) as its last column (ExportsTime).
QByteArray TextExportBytes(const SavedMeasurement &m);
// The same, telling `progress` the points written; nothing when cancelled.
std::optional<QByteArray> TextExportBytes(const SavedMeasurement &m,
                                          const ProgressCallback &progress);

// Whether the export has a "Charge" column (the charge from the first step
// on, in the current unit times s, CurrentDigits + 3 decimals): the
// chronocoulometry of a time-based run.
bool ExportsCharge(const SavedMeasurement &m);

// Whether the export adds a time column: every technique whose x is not the
// time already. Point i is at i * MeasPeriod from the end of the
// preelectrolysis hold, as the run paces it.
bool ExportsTime(const SavedMeasurement &m);
double ExportTime(const SavedMeasurement &m, std::int64_t slot);

// Writes the text export through a temporary file, so a failed export leaves
// an earlier file of that name as it was. On failure returns false with the
// system's reason; a cancel through `progress` returns false with *error
// empty and the earlier file untouched.
bool FileWriteText(const QString &path, const SavedMeasurement &m, QString *error,
                   const ProgressCallback &progress = {});

} // namespace redox
