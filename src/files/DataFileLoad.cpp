/*
 * Opens a measurement either from a path or from bytes already in memory, handing the bytes to the
 * reader that ReadDataFileBytes or ReaderFor chose for them. It also gives the save path of an
 * imported file and rescales currents after they are read.
 */
#include "files/DataFileLoad.h"

#include "files/DataFileOpen.h"

#include <QDir>
#include <QFileInfo>

namespace redox
{

bool LoadDataFile(const QString &path, LoadedDataFile &file, QString *error,
                  const ProgressCallback &progress)
{
    // Reading the file takes the first half of this 1000-step scale and the reader the second, as
    // the two ProgressStep calls split it.
    constexpr qint64 whole = 1000;
    QByteArray bytes;
    const MeasurementReader *reader = nullptr;
    if (!ReadDataFileBytes(path, bytes, error, ProgressStep(progress, 0, whole / 2, whole),
                           &reader))
        return false;
    // A failed Read counts as a cancel here: *error is emptied so that the caller reports no
    // reason.
    if (!reader->Read(bytes, file, ProgressStep(progress, whole / 2, whole / 2, whole))) {
        if (error)
            error->clear();
        return false;
    }
    return true;
}

bool ReadDataBytes(const QByteArray &bytes, const QString &fileName, LoadedDataFile &file,
                   QString *error, const ProgressCallback &progress)
{
    const MeasurementReader *reader = ReaderFor(bytes, fileName, error);
    if (!reader)
        return false;
    if (!reader->Read(bytes, file, progress)) {
        if (error)
            error->clear();
        return false;
    }
    return true;
}

QString SavePathOfLoaded(const QString &path, const LoadedDataFile &file)
{
    if (!file.Imported)
        return path;
    // For an import, /data/run.txt becomes /data/run.rxd; completeBaseName keeps every dot but the
    // last, so a.b.csv gives a.b.rxd.
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".rxd"));
}

void ScaleCurrents(DataFilePoints &points, double currentUnitFactor)
{
    for (DataPoint &point : points.Points)
        point.Current *= currentUnitFactor;
    for (std::vector<double> &part : points.Parts)
        for (double &current : part)
            current *= currentUnitFactor;
}

} // namespace redox
