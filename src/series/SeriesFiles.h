#pragma once

#include "series/SeriesValues.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace redox
{

// "<base>_<value><unit>.rxd": "<base>_<speed>mVs.rxd" for a sweep speed.
// The value is written as in its field with its decimal point as "p" (2.5
// mV/s: "scan_2p5mVs.rxd"), so that the name keeps a single dot before the
// extension: some programs take everything after the first dot of a name
// for its extension. The unit keeps its letters ("mV/s" gives "mVs"); a
// count (no unit) is named by its field's key ("scan_3Cycles.rxd").
QString SeriesFileName(const QString &base, const SeriesValue &value,
                       const SeriesParameter &parameter = SweepSpeedParameter());

// Why the files of a series cannot be written with this folder and base
// name, as the message to show; empty when they can. The first looks at the
// base name alone.
QString SeriesBaseProblem(const QString &base);
QString SeriesTargetProblem(const QString &folder, const QString &base);

// A folder named for the series that is not there yet: the series offers
// to make it rather than refuse.
bool SeriesFolderMissing(const QString &folder);
QString CreateFolderQuestion(const QString &folder);
// Makes the folder with any folders above it that are missing; false with
// the reason in *error when it cannot.
bool CreateSeriesFolder(const QString &folder, QString *error);

// The full paths of the series' files that exist already, in the order of
// the values.
QStringList ExistingSeriesFiles(const QString &folder, const QString &base,
                                const std::vector<SeriesValue> &values,
                                const SeriesParameter &parameter = SweepSpeedParameter());

// The one question asked before a series replaces files.
QString ReplaceFilesQuestion(const QStringList &existing, int runs);

} // namespace redox
