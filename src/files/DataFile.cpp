#include "files/DataFile.h"

#include "common/AtomicWrite.h"
#include "common/LargePages.h"
#include "common/NumberText.h"
#include "common/TextFile.h"
#include "files/ByteLines.h"
#include "technique/Technique.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace redox {

namespace {

const QString kSetupSection = QStringLiteral("[Setup]");
const QString kInfoSection = QStringLiteral("[Info]");
const QString kDataSection = QStringLiteral("[Data]");

// Points between two progress reports: a few milliseconds of work.
constexpr std::int64_t kProgressPoints = 1 << 16;

void appendLine(QString &out, QStringView line)
{
    out.append(line);
    out.append(u"\r\n");
}

void appendKey(QString &out, QStringView key, const QString &value)
{
    out.append(key);
    appendLine(out, value);
}

// A file's lines, its byte-order mark skipped.
ByteLines fileLines(QByteArrayView bytes)
{
    return ByteLines(WithoutEncodingMark(bytes));
}

// The lines after the first line equal to `section`; none when no line is.
// *at, when given, receives where that line starts (null when none does).
ByteLines linesAfterSection(QByteArrayView bytes, std::string_view section,
                            const char **at = nullptr)
{
    ByteLines lines = fileLines(bytes);
    const char *start = lines.position();
    std::string_view line;
    while (lines.next(line)) {
        if (line == section) {
            if (at)
                *at = start;
            return lines;
        }
        start = lines.position();
    }
    if (at)
        *at = nullptr;
    return {};
}

// An empty line is no point: only lines with something on them are.
std::size_t countPointLines(ByteLines lines)
{
    std::size_t n = 0;
    std::string_view line;
    while (lines.next(line))
        n += line.empty() ? 0 : 1;
    return n;
}

QString decoded(std::string_view bytes)
{
    return DecodeTextPart(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QString valueOf(std::string_view line)
{
    const auto eq = line.find('=');
    return decoded(eq == std::string_view::npos ? line : line.substr(eq + 1));
}

bool contains(std::string_view line, std::string_view key)
{
    return line.find(key) != std::string_view::npos;
}

// A description line that reads as a section line, with any number of
// backslashes in front of it, is written with one more backslash and read
// with one less. So every description comes back exactly, and no reader,
// old or new, takes "\[Data]" for the start of the points: earlier versions
// of this program show it as text with its backslash.
bool isSectionLineWithBackslashes(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == u'\\')
        ++i;
    const QStringView rest = line.mid(i);
    return rest == kSetupSection || rest == kInfoSection || rest == kDataSection;
}

QString escapedDescriptionLine(const QString &line)
{
    return isSectionLineWithBackslashes(line) ? QLatin1Char('\\') + line : line;
}

QString unescapedDescriptionLine(const QString &line)
{
    return line.startsWith(u'\\') && isSectionLineWithBackslashes(line) ? line.mid(1) : line;
}

// A potential or current of negative zero comes from a file that says "-0.0"
// (a tiny negative value): it is written back with its sign, so opening a
// file and saving it unchanged gives the same bytes.
// Written straight into the file's bytes, into room made beforehand; the rare
// digit counts beyond what FixedChars handles take the text route, which
// gives the same characters.
char *writePointNumber(char *out, double value, int decimals)
{
    const bool negativeZero = value == 0 && std::signbit(value);
    if (negativeZero) {
        *out++ = '-';
        value = 0.0;
    }
    if (decimals <= kFixedCharsMaxDecimals)
        return FixedChars(out, value, decimals);
    const QByteArray text = FixedText(value, decimals).toLatin1();
    std::memcpy(out, text.constData(), std::size_t(text.size()));
    return out + text.size();
}

} // namespace

QByteArray DataFileBytes(const SavedMeasurement &m)
{
    return *DataFileBytes(m, ProgressCallback());
}

std::optional<QByteArray> DataFileBytes(const SavedMeasurement &m,
                                        const ProgressCallback &progress)
{
    const ParameterTexts &p = m.Parameters;
    const std::int64_t slotCount = m.PointCount > 0 ? std::int64_t(m.PointCount) + 1 : 0;

    QString out;
    out.reserve(qsizetype(512 + 64 * m.Description.size()));

    appendLine(out, kSetupSection);
    appendKey(out, u"Date time=", m.RunStartText);
    appendKey(out, u"C min=", p.CurrMinEdit);
    appendKey(out, u"C max=", p.CurrMaxEdit);
    appendKey(out, u"C units=", p.CurrUnitBox);
    appendKey(out, u"Damping=", p.DampingEdit);
    appendKey(out, u"Damping units=", p.DampingBox);
    if (m.Method) {
        // Every other technique names itself, so that a reader knows the
        // fields that follow and whether the first column is a time.
        appendKey(out, u"Technique=", m.Method->Key());
        const auto fields = m.Method->Fields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].fileKey)
                appendKey(out, QString::fromLatin1(fields[i].fileKey),
                          m.MethodTexts.value(qsizetype(i)));
    } else {
        appendKey(out, u"P start=", p.PotStartEdit);
        appendKey(out, u"P end=", p.PotEndEdit);
        appendKey(out, u"P min=", p.PotMinEdit);
        appendKey(out, u"P max=", p.PotMaxEdit);
        appendLine(out, p.StartDirection == 0 ? u"Start direction=0" : u"Start direction=1");
        appendKey(out, u"Sweep speed=", p.SweepEdit);
        appendKey(out, u"Potential step=", p.PotStepEdit);
        appendKey(out, u"Number of cycles=", p.CyclesEdit);
    }
    if (m.SampledAtStepEnd)
        appendKey(out, kSamplingKey, QString::fromUtf16(kEndOfStepSampling));
    if (!m.FlagLines.isEmpty()) {
        appendLine(out, u"[Flags]");
        for (const QString &line : m.FlagLines)
            appendLine(out, line);
    }
    appendLine(out, kInfoSection);
    for (const QString &line : m.Description)
        appendLine(out, escapedDescriptionLine(line));
    appendLine(out, kDataSection);


    // The points are ASCII: they go into the bytes directly, one pass, with
    // nothing allocated per line.
    QByteArray bytes = out.toUtf8();
    const int currentDecimals = m.CurrentDigits + 2;
    const bool timed = m.Method && m.Method->X().quantity == XQuantity::Time;
    const double xScale = timed ? 1 : 1000;
    const int xDecimals = timed ? kTimeDecimals : m.PotentialDigits;
    // The most one line can take: both numbers with a sign and every digit.
    const qsizetype currentRoom =
        kFixedCharsRoom + 1 + std::max(0, currentDecimals - kFixedCharsMaxDecimals);
    const qsizetype lineRoom = kFixedCharsRoom + 1 +
                               std::max(0, xDecimals - kFixedCharsMaxDecimals) +
                               currentRoom * qsizetype(1 + m.Parts.size()) + 2;
    qsizetype used = bytes.size();
    bytes.resize(used + qsizetype(24 * slotCount) + lineRoom);
    PreferLargePages(bytes.data(), std::size_t(bytes.size()));
    ProgressTicker ticker(progress, slotCount, kProgressPoints);
    for (std::int64_t slot = 0; slot < slotCount; ++slot) {
        if (!ticker.at(slot))
            return std::nullopt;
        if (bytes.size() - used < lineRoom)
        {
            bytes.resize(used + used / 2 + lineRoom);
            PreferLargePages(bytes.data(), std::size_t(bytes.size()));
        }
        char *const start = bytes.data() + used;
        const DataPoint point = PointAt(m.Points, slot);
        char *p = writePointNumber(start, point.Potential * xScale, xDecimals);
        *p++ = '\t';
        p = writePointNumber(p, point.Current / m.CurrentUnitFactor, currentDecimals);
        for (const std::vector<double> &part : m.Parts) {
            *p++ = '\t';
            p = writePointNumber(p, PartAt(part, slot) / m.CurrentUnitFactor, currentDecimals);
        }
        *p++ = '\r';
        *p++ = '\n';
        used += p - start;
    }
    bytes.truncate(used);
    if (!ticker.finished())
        return std::nullopt;
    return bytes;
}

bool SaveDataFile(const QString &path, const SavedMeasurement &m, QString *error,
                  const ProgressCallback &progress)
{
    return WriteFormattedAtomic(
        path, [&m](const ProgressCallback &step) { return DataFileBytes(m, step); }, error, progress);
}

DataFileSetup ReadDataFileSetup(QByteArrayView bytes)
{
    DataFileSetup setup;
    using Field = std::optional<QString> DataFileSetup::*;
    struct TextKey {
        std::string_view key;
        Field field;
    };
    // Tested in this order on every line; "Start direction" sits between
    // "P max" and "Sweep speed".
    static const TextKey before[] = {
        {"Date time=", &DataFileSetup::RunStartText},
        {"C min=", &DataFileSetup::CurrMinEdit},
        {"C max=", &DataFileSetup::CurrMaxEdit},
        {"C units=", &DataFileSetup::CurrUnitBox},
        {"Damping=", &DataFileSetup::DampingEdit},
        {"Damping units=", &DataFileSetup::DampingBox},
        {"P start=", &DataFileSetup::PotStartEdit},
        {"P end=", &DataFileSetup::PotEndEdit},
        {"P min=", &DataFileSetup::PotMinEdit},
        {"P max=", &DataFileSetup::PotMaxEdit},
    };
    static const TextKey after[] = {
        {"Sweep speed=", &DataFileSetup::SweepEdit},
        {"Potential step=", &DataFileSetup::PotStepEdit},
        {"Number of cycles=", &DataFileSetup::CyclesEdit},
    };

    ByteLines lines = linesAfterSection(bytes, "[Setup]");
    std::string_view line;
    while (lines.next(line)) {
        for (const TextKey &k : before) {
            if (contains(line, k.key))
                setup.*k.field = valueOf(line);
        }
        // A value that merely begins with 1 ("10") still selects item 1, as
        // the key text is found in the line; any other value selects nothing.
        if (contains(line, "Start direction=0"))
            setup.StartDirection = 0;
        if (contains(line, "Start direction=1"))
            setup.StartDirection = 1;
        for (const TextKey &k : after) {
            if (contains(line, k.key))
                setup.*k.field = valueOf(line);
        }
        if (contains(line, "Technique="))
            setup.Technique = valueOf(line);
        if (const auto eq = line.find('='); eq != std::string_view::npos)
            setup.Keys.emplace_back(decoded(line.substr(0, eq + 1)), valueOf(line));
        if (contains(line, "["))
            break;
    }
    return setup;
}

std::optional<QString> SetupValue(const DataFileSetup &setup, const QString &key)
{
    for (auto it = setup.Keys.rbegin(); it != setup.Keys.rend(); ++it)
        if (it->first == key)
            return it->second;
    return std::nullopt;
}

QStringList ReadDataFileFlagLines(QByteArrayView bytes)
{
    ByteLines lines = fileLines(bytes);
    std::string_view line;
    bool inFlags = false;
    QStringList flagLines;
    while (lines.next(line)) {
        if (line == "[Info]" || line == "[Data]")
            break;
        if (line.starts_with('[')) {
            if (inFlags)
                break;
            inFlags = line == "[Flags]";
            continue;
        }
        if (inFlags)
            flagLines.append(decoded(line));
    }
    return flagLines;
}

QStringList ReadDataFileDescription(QByteArrayView bytes)
{
    // The description ends only at a section line: a description line with
    // a bracket in it ("K3[Fe(CN)6] 1 mM") is text, and a file that ends
    // inside the description keeps its last line. "[Setup]" ends it only in
    // a hand-made file that puts the description first; in the files this
    // program writes, the setup comes first and such a line is text.
    const char *info = nullptr;
    ByteLines lines = linesAfterSection(bytes, "[Info]", &info);
    if (!info)
        return {};
    const char *setupAt = nullptr;
    linesAfterSection(bytes, "[Setup]", &setupAt);
    const bool setupFollows = setupAt && setupAt > info;
    QStringList description;
    std::string_view line;
    while (lines.next(line)) {
        if (line == "[Data]" || (setupFollows && line == "[Setup]"))
            break;
        description.append(unescapedDescriptionLine(decoded(line)));
    }
    return description;
}

std::size_t CountDataFilePointLines(QByteArrayView bytes)
{
    return countPointLines(linesAfterSection(bytes, "[Data]"));
}

DataFilePoints ReadDataFilePoints(QByteArrayView bytes, double currentUnitFactor)
{
    DataFilePoints points;
    ReadDataFilePoints(bytes, currentUnitFactor, points, ProgressCallback());
    return points;
}

bool ReadDataFilePoints(QByteArrayView bytes, double currentUnitFactor, DataFilePoints &points,
                        const ProgressCallback &progress, bool timeX, std::size_t parts)
{
    DataFilePoints result;
    ByteLines lines = linesAfterSection(bytes, "[Data]");
    const char *first = lines.position();
    const qint64 size = first ? qint64(bytes.data() + bytes.size() - first) : 0;
    // Counted in lines, told in bytes: a line costs a few dozen of them.
    ProgressTicker ticker(progress, size, 0);
    std::size_t sinceTick = 0;
    const std::size_t read = countPointLines(lines);

    // The store grows in steps of 100 slots while a file is read, so it ends
    // with room for the next hundred beyond the lines read.
    const std::size_t slotRoom = (read / 100 + 1) * 100;
    result.Points.reserve(slotRoom);
    PreferLargePages(result.Points.data(), slotRoom * sizeof(DataPoint));
    result.Points.resize(slotRoom);
    result.Parts.assign(parts, std::vector<double>(slotRoom, 0.0));
    DataPoint *point = result.Points.data();
    std::size_t slot = 0;
    std::string_view line;
    while (lines.next(line)) {
        if (++sinceTick == kProgressPoints) {
            sinceTick = 0;
            if (!ticker.at(qint64(lines.position() - first)))
                return false;
        }
        if (line.empty())
            continue;
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos) {
            point->Current = StrToFloat(line) * currentUnitFactor;
        } else {
            const double x = StrToFloat(line.substr(0, tab));
            point->Potential = timeX ? x : x / 1000;
            // A cyclic voltammetry line's current is all the rest, as ever.
            std::string_view rest = line.substr(tab + 1);
            std::size_t end = parts > 0 ? rest.find('\t') : std::string_view::npos;
            point->Current = StrToFloat(rest.substr(0, end)) * currentUnitFactor;
            for (std::size_t p = 0; p < parts && end != std::string_view::npos; ++p) {
                rest = rest.substr(end + 1);
                end = rest.find('\t');
                result.Parts[p][slot] = StrToFloat(rest.substr(0, end)) * currentUnitFactor;
            }
        }
        ++point;
        ++slot;
    }
    result.PointCount = read > 0 ? std::int32_t(read - 1) : 0;
    if (!ticker.finished())
        return false;
    points = std::move(result);
    return true;
}

QString DataFileCaption(const QString &path)
{
    return QStringLiteral("Cyclic voltammetry [%1]").arg(QFileInfo(path).fileName());
}

QString RunStartHint(const QString &runStartText)
{
    return QStringLiteral("Start of measurement: ") + runStartText;
}

QString RunTimeLabel(const QString &runStartText)
{
    return QStringLiteral("Run time: ") + runStartText;
}

QStringList DataOpenFilters()
{
    return {QStringLiteral("Data Files (*.rxd)"), QStringLiteral("All Files (*.*)"),
            QStringLiteral("Instrument exports (*.txt *.csv *.tsv *.dat)")};
}

QStringList DataSaveFilters()
{
    return {QStringLiteral("Data Files (*.rxd)"), QStringLiteral("Text Files (*.txt)")};
}

QString WithDefaultSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + suffix;
}

QString SavePathForFilter(const QString &path, int filterIndex)
{
    return WithDefaultSuffix(path, filterIndex == kTextExportFilter ? QStringLiteral("txt")
                                                                    : QStringLiteral("rxd"));
}

} // namespace redox
