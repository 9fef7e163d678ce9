#include "files/DataFileLoad.h"

#include "files/DataFileOpen.h"

namespace redox
{

bool LoadDataFile(const QString &path, LoadedDataFile &file, QString *error,
                  const ProgressCallback &progress)
{
    constexpr qint64 whole = 1000;
    QByteArray bytes;
    if (!ReadDataFileBytes(path, bytes, error, ProgressStep(progress, 0, whole / 2, whole)))
        return false;
    LoadedDataFile read;
    if (!ReadDataFilePoints(bytes, 1.0, read.Points,
                            ProgressStep(progress, whole / 2, whole / 2, whole))) {
        if (error)
            error->clear();
        return false;
    }
    read.Setup = ReadDataFileSetup(bytes);
    read.Description = ReadDataFileDescription(bytes);
    read.FlagLines = ReadDataFileFlagLines(bytes);
    file = std::move(read);
    return true;
}

void ScaleCurrents(DataFilePoints &points, double currentUnitFactor)
{
    for (DataPoint &point : points.Points)
        point.Current *= currentUnitFactor;
}

} // namespace redox
