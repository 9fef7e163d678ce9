#pragma once

#include "common/Progress.h"
#include "files/DataFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace redox
{

// A measurement file read whole before any of it is shown, so that a file
// that is refused, or a load that is cancelled, leaves the measurement on
// screen as it was. The currents are in the file's own unit: whoever takes
// the file scales them once the setup has decided the unit.
struct LoadedDataFile {
    DataFileSetup Setup;
    QStringList Description;
    DataFilePoints Points;
    QStringList FlagLines; // the points' flags, as ReadDataFileFlagLines gives them
    // Another instrument's export also gives each point's time (s from the
    // first) and how the instrument sampled the current: at the end of each
    // step rather than over all of it.
    std::vector<double> PointTimes;
    bool SampledAtStepEnd = false;
    // Read from another instrument's export, which a save must not
    // overwrite with a data file.
    bool Imported = false;
};

// One format of measurement files the program opens.
struct MeasurementReader {
    // Whether the bytes are meant to be a file of this format, readable or
    // not: the refusal of the format that claims a file is the one told.
    bool (*Claims)(const QByteArray &bytes);
    // Why the bytes of `fileName` are not a file of this format, as the
    // operator is told it; nothing when they are one.
    std::optional<QString> (*Refusal)(const QByteArray &bytes, const QString &fileName);
    // The file's contents from its bytes, telling `progress` the bytes
    // read; false, with `file` untouched, when cancelled.
    bool (*Read)(QByteArrayView bytes, LoadedDataFile &file, const ProgressCallback &progress);
};

// Every format, in the order they are tried. A format of another
// instrument's files is one reader more here.
std::span<const MeasurementReader> MeasurementReaders();

// The first reader that claims the bytes, when it takes them; otherwise
// nothing, with the refusal of the reader that claims them, or without one
// the first reader's, in *refusal.
const MeasurementReader *ReaderFor(const QByteArray &bytes, const QString &fileName,
                                   QString *refusal);

} // namespace redox
