#include "files/RxdReader.h"

#include "files/DataFileOpen.h"
#include "measurement/RunPlan.h"

#include <utility>

namespace redox
{

namespace
{

std::optional<QString> RxdRefusal(const QByteArray &bytes, const QString &fileName)
{
    if (const auto reason = NotADataFileReason(bytes))
        return QStringLiteral("%1 is not a data file: %2.").arg(fileName, *reason);
    // The bytes are bounded, but short lines make many points: a file may
    // hold no more than one run can measure (and its spare last line).
    if (CountDataFilePointLines(bytes) > std::size_t(MaxRunPoints) + 1)
        return QStringLiteral("%1 is not opened: it holds more than the %2 points one "
                              "measurement can have.")
            .arg(fileName)
            .arg(MaxRunPoints);
    return std::nullopt;
}

bool RxdClaims(const QByteArray &bytes)
{
    return !NotADataFileReason(bytes);
}

bool RxdRead(QByteArrayView bytes, LoadedDataFile &file, const ProgressCallback &progress)
{
    LoadedDataFile read;
    if (!ReadDataFilePoints(bytes, 1.0, read.Points, progress))
        return false;
    read.Setup = ReadDataFileSetup(bytes);
    read.Description = ReadDataFileDescription(bytes);
    read.FlagLines = ReadDataFileFlagLines(bytes);
    file = std::move(read);
    return true;
}

} // namespace

MeasurementReader RxdReader()
{
    return MeasurementReader{RxdClaims, RxdRefusal, RxdRead};
}

} // namespace redox
