#pragma once

#include "common/Progress.h"
#include "files/MeasurementReader.h"

#include <QString>

namespace redox
{

class Prompter;

// LoadDataFile, and for a text file of rows that no reader knows by its
// headings, the columns the operator chooses in "Columns" (asked through
// `prompter`), remembered beside the settings file `settingsPath` (in
// "Column choices.ini") for files with the same headings, which are then
// read without asking. A cancelled
// choice returns false with *error empty, as a cancelled load does.
bool LoadDataFileChoosingColumns(const QString &path, LoadedDataFile &file, QString *error,
                                 const ProgressCallback &progress, Prompter &prompter,
                                 const QString &settingsPath);

} // namespace redox
