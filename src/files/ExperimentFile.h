#pragma once

#include "files/DataFileLoad.h"
#include "files/SavedMeasurement.h"
#include "measurement/Experiment.h"

#include <QStringList>

namespace redox
{

// The parameter texts a data file, a text export or a report carries, as
// the measurement document holds them.
ParameterTexts ParameterTextsOf(const Experiment &experiment);

// Everything a data file is written from: the texts, the description when
// asked for, the run's start, the units and decimals of the limits in
// force, and the points with their flags when asked for. Points is a view of
// the document's point store.
SavedMeasurement SavedMeasurementOf(const Experiment &experiment, bool withDescription = true,
                                  bool withPoints = true);

// A file's setup as File > Open applies it: every key the file holds
// replaces its text, the speed before the step so that the period follows
// from both; a unit that is not among its box's items keeps the one chosen.
// The limits are then taken from the new texts, and the description
// replaced.
void ApplyDataFileSetup(Experiment &experiment, const DataFileSetup &setup,
                        const QStringList &description);

// A file read whole becomes the measurement: its setup, then its currents
// in the unit that setup leaves in force, its points and their flags. The
// document then holds a measurement saved as that file.
void TakeLoadedFile(Experiment &experiment, LoadedDataFile &&file, const QString &path);

} // namespace redox
