#pragma once

#include "common/Progress.h"
#include "files/DataFile.h"
#include "files/MeasurementReader.h"

#include <QString>
#include <QStringList>

namespace redox
{

// The one way a measurement file is opened: ReadDataFileBytes, then the
// reader that takes the file. Reading the bytes takes the first
// half of the progress bar, the points the second. On failure returns false
// with the reason; a cancel returns false with *error empty. Either way
// `file` is untouched.
bool LoadDataFile(const QString &path, LoadedDataFile &file, QString *error,
                  const ProgressCallback &progress = {});

// The same for bytes already in memory (a journal's setup), named
// `fileName` in a refusal.
bool ReadDataBytes(const QByteArray &bytes, const QString &fileName, LoadedDataFile &file,
                   QString *error, const ProgressCallback &progress = {});

// The data file a loaded file is saved to without a dialog: the file
// itself, or for another instrument's export the data file (".rxd") of its
// name beside it, so that a save never turns the export into a data file.
QString SavePathOfLoaded(const QString &path, const LoadedDataFile &file);

// Currents read in the file's unit into amperes: exactly what reading them
// with the factor gives, as a number times 1 is that number.
void ScaleCurrents(DataFilePoints &points, double currentUnitFactor);

} // namespace redox
