#pragma once

#include "common/Progress.h"
#include "files/DataFile.h"

#include <QString>
#include <QStringList>

namespace redox
{

// A data file read whole before any of it is shown, so that a file that is
// refused, or a load that is cancelled, leaves the measurement on screen as
// it was. The currents are in the file's own unit: the main window scales
// them with ScaleCurrents once it has applied the setup and knows its unit.
struct LoadedDataFile {
    DataFileSetup Setup;
    QStringList Description;
    DataFilePoints Points;
    QStringList FlagLines; // the points' flags, as ReadDataFileFlagLines gives them
};

// ReadDataFileBytes and the three passes. Reading the bytes takes the first
// half of the progress bar, the points the second. On failure returns false
// with the reason; a cancel returns false with *error empty. Either way
// `file` is untouched.
bool LoadDataFile(const QString &path, LoadedDataFile &file, QString *error,
                  const ProgressCallback &progress = {});

// Currents read in the file's unit into amperes: exactly what reading them
// with the factor gives, as a number times 1 is that number.
void ScaleCurrents(DataFilePoints &points, double currentUnitFactor);

} // namespace redox
