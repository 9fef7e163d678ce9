// The data file as the program opens it: the open checks, the three reading
// passes and the reference-curve reader. A file that reads is saved again
// and read back: the points come back within the rounding of the written
// decimals and the description line for line.
#include "FuzzCheck.h"

#include "common/TextFile.h"
#include "files/DataFile.h"
#include "files/DataFileOpen.h"
#include "files/OverlayFile.h"

#include <cmath>

using namespace redox;

namespace
{

constexpr double kUnitFactor = 1e-6; // uA, the program's default unit
constexpr int kPotentialDigits = 2;
constexpr int kCurrentDigits = 3; // written with two more

// What the open check must find, worked out on its own: a line (split at
// LF, one CR before it dropped) that is exactly a section name.
bool hasSectionLineReference(const QByteArray &bytes)
{
    const QByteArrayView text = WithoutEncodingMark(bytes);
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype lf = text.indexOf('\n', start);
        if (lf < 0)
            lf = text.size();
        QByteArrayView line = text.sliced(start, lf - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line == "[Setup]" || line == "[Info]" || line == "[Data]")
            return true;
        start = lf + 1;
    }
    return false;
}

bool withinRounding(double read, double written, int decimals)
{
    const double tolerance = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + std::abs(read) * 1e-12;
    return std::abs(written - read) <= tolerance;
}

void checkPoints(const DataFilePoints &points)
{
    FUZZ_CHECK(points.PointCount >= 0);
    FUZZ_CHECK(points.Points.size() >= std::size_t(points.PointCount) + 1);
    FUZZ_CHECK(points.Points.size() % 100 == 0);
    for (std::int32_t i = 0; i <= points.PointCount; ++i) {
        FUZZ_CHECK(std::isfinite(points.Points[std::size_t(i)].Potential));
        FUZZ_CHECK(std::isfinite(points.Points[std::size_t(i)].Current));
    }
}

ParameterTexts parametersOf(const DataFileSetup &s)
{
    ParameterTexts p;
    p.CurrMinEdit = s.CurrMinEdit.value_or(QString());
    p.CurrMaxEdit = s.CurrMaxEdit.value_or(QString());
    p.CurrUnitBox = s.CurrUnitBox.value_or(QString());
    p.DampingEdit = s.DampingEdit.value_or(QString());
    p.DampingBox = s.DampingBox.value_or(QString());
    p.PotStartEdit = s.PotStartEdit.value_or(QString());
    p.PotEndEdit = s.PotEndEdit.value_or(QString());
    p.PotMinEdit = s.PotMinEdit.value_or(QString());
    p.PotMaxEdit = s.PotMaxEdit.value_or(QString());
    p.StartDirection = s.StartDirection.value_or(0);
    p.SweepEdit = s.SweepEdit.value_or(QString());
    p.PotStepEdit = s.PotStepEdit.value_or(QString());
    p.CyclesEdit = s.CyclesEdit.value_or(QString());
    return p;
}

void checkSavedAgain(const DataFileSetup &setup, const QStringList &description,
                     const DataFilePoints &points)
{
    SavedMeasurement m;
    m.Parameters = parametersOf(setup);
    m.Description = description;
    m.RunStartText = setup.RunStartText.value_or(QString());
    m.Points = points.Points;
    m.PointCount = points.PointCount;
    m.CurrentUnitFactor = kUnitFactor;
    m.PotentialDigits = kPotentialDigits;
    m.CurrentDigits = kCurrentDigits;
    const QByteArray saved = DataFileBytes(m);
    FUZZ_CHECK(!NotADataFileReason(saved));

    FUZZ_CHECK(ReadDataFileDescription(saved) == description);
    const DataFilePoints again = ReadDataFilePoints(saved, kUnitFactor);
    FUZZ_CHECK(again.PointCount == points.PointCount);
    for (std::int32_t i = 0; points.PointCount > 0 && i <= points.PointCount; ++i) {
        const DataPoint was = points.Points[std::size_t(i)];
        const DataPoint now = again.Points[std::size_t(i)];
        FUZZ_CHECK(withinRounding(was.Potential * 1000, now.Potential * 1000, kPotentialDigits));
        FUZZ_CHECK(withinRounding(was.Current / kUnitFactor, now.Current / kUnitFactor,
                                  kCurrentDigits + 2));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No copy: a read past the end of the input is one past the end of the
    // fuzzer's buffer, which the address sanitizer reports.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    const std::optional<QString> notData = NotADataFileReason(bytes);
    FUZZ_CHECK(notData.has_value() == (bytes.contains('\0') || !hasSectionLineReference(bytes)));

    const DataFileSetup setup = ReadDataFileSetup(bytes);
    const QStringList description = ReadDataFileDescription(bytes);
    const DataFilePoints points = ReadDataFilePoints(bytes, kUnitFactor);
    checkPoints(points);
    if (!notData)
        checkSavedAgain(setup, description, points);

    // The routes through a file on disk give what the bytes gave.
    const QString path = fuzz::WriteScratchFile(QStringLiteral("input.rxd"), data, size);
    QByteArray read;
    QString error;
    const bool opened = ReadDataFileBytes(path, read, &error);
    FUZZ_CHECK(opened == !notData);
    FUZZ_CHECK(!opened || read == bytes);
    const auto overlay = ReadOverlayFile(path, kUnitFactor, &error);
    FUZZ_CHECK(!overlay || (opened && overlay->size() == std::size_t(points.PointCount)));
    if (overlay)
        for (const DataPoint &p : *overlay)
            FUZZ_CHECK(std::isfinite(p.Potential) && std::isfinite(p.Current));
    return 0;
}
