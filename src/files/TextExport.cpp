/*
 * Turns a SavedMeasurement into the tab-separated text export. A head of parameter lines is built
 * as a QStringList: MethodHead for a technique, or the fixed cyclic voltammetry lines when Method
 * is null. That head is converted once to UTF-8, then one ASCII line per point is written straight
 * into a byte buffer that is grown ahead of each line. ExportsCharge and ExportsTime decide the
 * optional columns, and both the head and the point loop use them, so headings and cells stay in
 * step. A ProgressTicker reports every kExportProgressPoints points, a cancel returns nothing, and
 * FileWriteText hands this builder to WriteFormattedAtomic.
 */
#include "files/TextExport.h"

#include "common/AtomicWrite.h"
#include "common/LargePages.h"
#include "common/NumberText.h"
#include "common/TextFile.h"
#include "files/DataFile.h"
#include "technique/Technique.h"
#include "technique/ca/CaCharge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <charconv>
#include <cstring>

namespace redox {

namespace {

// Points between two progress reports: a few milliseconds of work.
constexpr std::int64_t kExportProgressPoints = 1 << 16;

// FixedText's characters, written into the bytes; the rare digit counts
// beyond what FixedChars handles take the text route.
char *exportNumber(char *out, double value, int decimals)
{
    // The fast path writes into the caller's room directly; a longer decimal count goes through a
    // QString and is copied, which is why lineRoom adds the extra decimals for each column.
    if (decimals <= kFixedCharsMaxDecimals)
        return FixedChars(out, value, decimals);
    const QByteArray text = FixedText(value, decimals).toLatin1();
    std::memcpy(out, text.constData(), std::size_t(text.size()));
    return out + text.size();
}

// The head of a technique other than cyclic voltammetry: its name, the
// description, the current range and damping, each field's caption, text
// and unit, and the column headings.
QStringList MethodHead(const SavedMeasurement &m, bool withCharge)
{
    const ParameterTexts &p = m.Parameters;
    QStringList head;
    head << m.Method->Name();
    head << m.Description;
    head << QStringLiteral("Current: ") + p.CurrMinEdit + QStringLiteral(" .. ") + p.CurrMaxEdit +
                u' ' + p.CurrUnitBox;
    head << QStringLiteral("Damping: ") + p.DampingEdit + u' ' + p.DampingBox;
    const auto fields = m.Method->Fields();
    // Fields and MethodTexts are matched by index; a field with no stored text gets an empty
    // value, since value() returns an empty string past the list's end.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QString line = QLatin1String(fields[i].caption) + QStringLiteral(": ") +
                       m.MethodTexts.value(qsizetype(i));
        // A field with an empty unit gets no trailing space.
        if (*fields[i].unit)
            line += u' ' + QLatin1String(fields[i].unit);
        head << line;
    }
    const XAxis x = m.Method->X();
    // These two heading lines must list the columns in the order the point loop writes them:
    // point, x, current, charge, parts, then time.
    QString names = QStringLiteral("Point\t") + QLatin1String(x.caption) + QStringLiteral("\tCurrent");
    QString units = QStringLiteral("\t") + QLatin1String(x.unit) + u'\t' + p.CurrUnitBox;
    if (withCharge) {
        names += QStringLiteral("\tCharge");
        units += u'\t' + ChargeUnitOf(p.CurrUnitBox);
    }
    for (const SampledPart &part : m.Method->SampledParts()) {
        names += u'\t' + QLatin1String(part.caption);
        units += u'\t' + p.CurrUnitBox;
    }
    if (ExportsTime(m)) {
        names += QStringLiteral("\tTime");
        units += QStringLiteral("\ts");
    }
    head << names << units;
    return head;
}

} // namespace

bool ExportsCharge(const SavedMeasurement &m)
{
    // Only a technique whose x is time has a charge column; cyclic voltammetry (null Method) never
    // does.
    return m.Method && m.Method->X().quantity == XQuantity::Time;
}

bool ExportsTime(const SavedMeasurement &m)
{
    // This is the exact complement of ExportsCharge, so every export has either a time column or a
    // charge column and never both.
    return !m.Method || m.Method->X().quantity != XQuantity::Time;
}

double ExportTime(const SavedMeasurement &m, std::int64_t slot)
{
    // A period the sweep edits accept is finite, but a long one times a late
    // point need not be; such a time is written as the longest there is.
    const double time = double(slot) * m.MeasPeriod;
    // Example: slot 3 with MeasPeriod 0.5 gives 1.5; an infinite product is written as the largest
    // double instead.
    return std::isfinite(time) ? time : std::numeric_limits<double>::max();
}

std::optional<QByteArray> TextExportBytes(const SavedMeasurement &m,
                                          const ProgressCallback &progress)
{
    const ParameterTexts &p = m.Parameters;
    // A negative PointCount writes no point lines and adds no per-point room to the buffer.
    const std::int64_t points = std::max<std::int32_t>(m.PointCount, 0);
    const bool timed = m.Method && m.Method->X().quantity == XQuantity::Time;
    const bool withCharge = ExportsCharge(m);
    const bool withTime = ExportsTime(m);
    const std::vector<double> charge =
        withCharge ? CaCharge(m.Points, m.PointCount) : std::vector<double>();

    QStringList head;
    // A null Method means cyclic voltammetry, whose head is the fixed potential sweep parameters
    // below.
    if (m.Method)
        head = MethodHead(m, withCharge);
    else {
        head << QStringLiteral("Cyclic voltammetry");
        head << m.Description;
        head << QStringLiteral("Current: ") + p.CurrMinEdit + QStringLiteral(" .. ") + p.CurrMaxEdit +
                    u' ' + p.CurrUnitBox;
        head << QStringLiteral("Damping: ") + p.DampingEdit + u' ' + p.DampingBox;
        head << QStringLiteral("Potential start: ") + p.PotStartEdit + QStringLiteral(" mV");
        head << QStringLiteral("Potential end: ") + p.PotEndEdit + QStringLiteral(" mV");
        head << QStringLiteral("Potential min: ") + p.PotMinEdit + QStringLiteral(" mV");
        head << QStringLiteral("Potential max: ") + p.PotMaxEdit + QStringLiteral(" mV");
        head << (p.StartDirection == 0 ? QStringLiteral("Start direction: start-Min")
                                       : QStringLiteral("Start direction: Start-Max"));
        head << QStringLiteral("Sweep speed: ") + p.SweepEdit + QStringLiteral(" mV/s");
        head << QStringLiteral("Potential step: ") + p.PotStepEdit + QStringLiteral(" mV");
        head << QStringLiteral("Number of cycles: ") + p.CyclesEdit;
        head << QStringLiteral("Point\tPotential\tCurrent\tTime");
        head << QStringLiteral("\tmV\t") + p.CurrUnitBox + QStringLiteral("\ts");
    }

    QString out;
    out.reserve(qsizetype(1024 + 64 * m.Description.size()));
    for (const QString &line : head) {
        out.append(line);
        out.append(u"\r\n");
    }

    // The point lines are ASCII: written straight into the bytes, into room
    // made beforehand, with nothing allocated per line.
    QByteArray bytes = out.toUtf8();
    // A time x is written in seconds to kTimeDecimals; a potential x is written to one decimal
    // more than PotentialDigits, so PotentialDigits 1 gives 2 decimals.
    const int potentialDecimals = timed ? kTimeDecimals : m.PotentialDigits + 1;
    // A potential x is multiplied by 1000 into the mV that its heading names: 0.25 becomes 250.
    const double xScale = timed ? 1 : 1000;
    const int currentDecimals = m.CurrentDigits + 1;
    // Charge is written to two decimals more than current.
    const int chargeDecimals = m.CurrentDigits + 3;
    // Worst-case bytes for one line: 24 for the slot number, then one kFixedCharsRoom cell plus a
    // tab for each of x, current, charge and time and for each part, plus the decimals beyond
    // kFixedCharsMaxDecimals for columns that take the text route. Charge and time are both
    // counted even though a line holds at most one of them.
    const qsizetype lineRoom = 24 + qsizetype(4 + m.Parts.size()) * (kFixedCharsRoom + 1) +
                               qsizetype(m.Parts.size()) *
                                   std::max(0, currentDecimals - kFixedCharsMaxDecimals) +
                               std::max(0, potentialDecimals - kFixedCharsMaxDecimals) +
                               std::max(0, currentDecimals - kFixedCharsMaxDecimals) +
                               std::max(0, chargeDecimals - kFixedCharsMaxDecimals);
    qsizetype used = bytes.size();
    // The first guess is 32 bytes per point plus one line's room; the loop grows the buffer if
    // lines run longer than that.
    bytes.resize(used + qsizetype(32 * points) + lineRoom);
    PreferLargePages(bytes.data(), std::size_t(bytes.size()));
    ProgressTicker ticker(progress, points, kExportProgressPoints);
    for (std::int64_t slot = 0; slot < points; ++slot) {
        if (!ticker.at(slot))
            return std::nullopt;
        // This check runs before every line, so the raw pointer writes below always have lineRoom
        // left. Growth is by half the bytes already used: used 10000 with lineRoom 200 gives a
        // size of 15200.
        if (bytes.size() - used < lineRoom) {
            bytes.resize(used + used / 2 + lineRoom);
            PreferLargePages(bytes.data(), std::size_t(bytes.size()));
        }
        // start is taken only after any resize, because resizing can move the data.
        char *const start = bytes.data() + used;
        const DataPoint point = PointAt(m.Points, slot);
        // 24 bytes hold any int64 slot, which is at most 19 digits and a sign.
        char *at = std::to_chars(start, start + 24, slot).ptr;
        *at++ = '\t';
        at = exportNumber(at, point.Potential * xScale, potentialDecimals);
        *at++ = '\t';
        at = exportNumber(at, point.Current / m.CurrentUnitFactor, currentDecimals);
        if (withCharge) {
            *at++ = '\t';
            at = exportNumber(at, charge[std::size_t(slot)] / m.CurrentUnitFactor, chargeDecimals);
        }
        for (const std::vector<double> &part : m.Parts) {
            *at++ = '\t';
            at = exportNumber(at, PartAt(part, slot) / m.CurrentUnitFactor, currentDecimals);
        }
        if (withTime) {
            *at++ = '\t';
            at = exportNumber(at, ExportTime(m, slot), kTimeDecimals);
        }
        *at++ = '\r';
        *at++ = '\n';
        used += at - start;
    }
    // Cuts off the unused room left over from the size guesses.
    bytes.truncate(used);
    // A cancel at the final report still yields nothing, even though every line was written.
    if (!ticker.finished())
        return std::nullopt;
    return bytes;
}

QByteArray TextExportBytes(const SavedMeasurement &m)
{
    return *TextExportBytes(m, ProgressCallback());
}

bool FileWriteText(const QString &path, const SavedMeasurement &m, QString *error,
                   const ProgressCallback &progress)
{
    // The lambda captures m by reference; WriteFormattedAtomic calls it with its own step callback
    // while m is still alive in this call.
    return WriteFormattedAtomic(
        path, [&m](const ProgressCallback &step) { return TextExportBytes(m, step); }, error, progress);
}

} // namespace redox
