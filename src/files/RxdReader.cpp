#include "files/RxdReader.h"

#include "files/DataFileOpen.h"
#include "files/SavedMeasurement.h"
#include "measurement/RunPlan.h"
#include "technique/Techniques.h"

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
    // A technique this version does not know has fields it cannot take and
    // a first column it may misread: the file is refused, not guessed at.
    if (const auto key = ReadDataFileSetup(bytes).Technique; key && !TechniqueByKey(*key))
        return QStringLiteral("%1 is not opened: it was measured with the technique \"%2\", "
                              "which this version of redoxlab does not know; a newer version "
                              "wrote it.")
            .arg(fileName, *key);
    return std::nullopt;
}

bool RxdClaims(const QByteArray &bytes)
{
    return !NotADataFileReason(bytes);
}

bool RxdRead(QByteArrayView bytes, LoadedDataFile &file, const ProgressCallback &progress)
{
    LoadedDataFile read;
    read.Setup = ReadDataFileSetup(bytes);
    const Technique *technique =
        read.Setup.Technique ? TechniqueByKey(*read.Setup.Technique) : &CyclicVoltammetry();
    const bool timeX = technique && technique->X().quantity == XQuantity::Time;
    const std::size_t parts = technique ? technique->SampledParts().size() : 0;
    if (!ReadDataFilePoints(bytes, 1.0, read.Points, progress, timeX, parts))
        return false;
    read.Description = ReadDataFileDescription(bytes);
    read.FlagLines = ReadDataFileFlagLines(bytes);
    // Saved from an export whose instrument sampled at each step's end; any
    // other value, or none, is this program's step average.
    read.SampledAtStepEnd = SetupValue(read.Setup, QString::fromUtf16(kSamplingKey)) ==
                            QString::fromUtf16(kEndOfStepSampling);
    file = std::move(read);
    return true;
}

} // namespace

MeasurementReader RxdReader()
{
    return MeasurementReader{RxdClaims, RxdRefusal, RxdRead};
}

} // namespace redox
