#include "files/DataFile.h"

#include "common/NumberText.h"
#include "common/TextFile.h"

#include <QFileInfo>

#include <cmath>

namespace redox {

namespace {

const QString kSetupSection = QStringLiteral("[Setup]");
const QString kInfoSection = QStringLiteral("[Info]");
const QString kDataSection = QStringLiteral("[Data]");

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

// Index of the first line equal to `section`, or lines.size() when none is.
qsizetype findSection(const QStringList &lines, const QString &section)
{
    const qsizetype at = lines.indexOf(section);
    return at < 0 ? lines.size() : at;
}

QString valueOf(const QString &line)
{
    return line.mid(line.indexOf(u'=') + 1);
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
QString pointNumberText(double value, int decimals)
{
    if (value == 0 && std::signbit(value))
        return QLatin1Char('-') + FixedText(0, decimals);
    return FixedText(value, decimals);
}

} // namespace

QByteArray DataFileBytes(const MeasurementText &m)
{
    const ParameterTexts &p = m.Parameters;
    const std::int64_t slotCount = m.PointCount > 0 ? std::int64_t(m.PointCount) + 1 : 0;

    QString out;
    // A point line is rarely longer than 24 characters; one reservation
    // keeps a million-point file from being copied while it grows.
    out.reserve(qsizetype(512 + 64 * m.Description.size() + 24 * slotCount));

    appendLine(out, kSetupSection);
    appendKey(out, u"Date time=", m.RunStartText);
    appendKey(out, u"C min=", p.CurrMinEdit);
    appendKey(out, u"C max=", p.CurrMaxEdit);
    appendKey(out, u"C units=", p.CurrUnitBox);
    appendKey(out, u"Damping=", p.DampingEdit);
    appendKey(out, u"Damping units=", p.DampingBox);
    appendKey(out, u"P start=", p.PotStartEdit);
    appendKey(out, u"P end=", p.PotEndEdit);
    appendKey(out, u"P min=", p.PotMinEdit);
    appendKey(out, u"P max=", p.PotMaxEdit);
    appendLine(out, p.StartDirection == 0 ? u"Start direction=0" : u"Start direction=1");
    appendKey(out, u"Sweep speed=", p.SweepEdit);
    appendKey(out, u"Potential step=", p.PotStepEdit);
    appendKey(out, u"Number of cycles=", p.CyclesEdit);
    appendLine(out, kInfoSection);
    for (const QString &line : m.Description)
        appendLine(out, escapedDescriptionLine(line));
    appendLine(out, kDataSection);

    const int currentDecimals = m.CurrentDigits + 2;
    for (std::int64_t slot = 0; slot < slotCount; ++slot) {
        const DataPoint point = PointAt(m.Points, slot);
        out.append(pointNumberText(point.Potential * 1000, m.PotentialDigits));
        out.append(u'\t');
        out.append(pointNumberText(point.Current / m.CurrentUnitFactor, currentDecimals));
        out.append(u"\r\n");
    }
    return out.toUtf8();
}

bool SaveDataFile(const QString &path, const MeasurementText &m, QString *error)
{
    return WriteFileAtomic(path, DataFileBytes(m), error);
}

DataFileSetup ReadDataFileSetup(const QStringList &lines)
{
    DataFileSetup setup;
    using Field = std::optional<QString> DataFileSetup::*;
    struct TextKey {
        QStringView key;
        Field field;
    };
    // Tested in this order on every line; "Start direction" sits between
    // "P max" and "Sweep speed".
    static const TextKey before[] = {
        {u"Date time=", &DataFileSetup::RunStartText},
        {u"C min=", &DataFileSetup::CurrMinEdit},
        {u"C max=", &DataFileSetup::CurrMaxEdit},
        {u"C units=", &DataFileSetup::CurrUnitBox},
        {u"Damping=", &DataFileSetup::DampingEdit},
        {u"Damping units=", &DataFileSetup::DampingBox},
        {u"P start=", &DataFileSetup::PotStartEdit},
        {u"P end=", &DataFileSetup::PotEndEdit},
        {u"P min=", &DataFileSetup::PotMinEdit},
        {u"P max=", &DataFileSetup::PotMaxEdit},
    };
    static const TextKey after[] = {
        {u"Sweep speed=", &DataFileSetup::SweepEdit},
        {u"Potential step=", &DataFileSetup::PotStepEdit},
        {u"Number of cycles=", &DataFileSetup::CyclesEdit},
    };

    for (qsizetype i = findSection(lines, kSetupSection) + 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        for (const TextKey &k : before) {
            if (line.contains(k.key))
                setup.*k.field = valueOf(line);
        }
        // A value that merely begins with 1 ("10") still selects item 1, as
        // the key text is found in the line; any other value selects nothing.
        if (line.contains(u"Start direction=0"))
            setup.StartDirection = 0;
        if (line.contains(u"Start direction=1"))
            setup.StartDirection = 1;
        for (const TextKey &k : after) {
            if (line.contains(k.key))
                setup.*k.field = valueOf(line);
        }
        if (line.contains(u'['))
            break;
    }
    return setup;
}

QStringList ReadDataFileDescription(const QStringList &lines)
{
    // The description ends only at a section line: a description line with
    // a bracket in it ("K3[Fe(CN)6] 1 mM") is text, and a file that ends
    // inside the description keeps its last line. "[Setup]" ends it only in
    // a hand-made file that puts the description first; in the files this
    // program writes, the setup comes first and such a line is text.
    const qsizetype info = findSection(lines, kInfoSection);
    if (info >= lines.size())
        return {};
    const bool setupFollows = lines.indexOf(kSetupSection) > info;
    QStringList description;
    for (qsizetype i = info + 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line == kDataSection || (setupFollows && line == kSetupSection))
            break;
        description.append(unescapedDescriptionLine(line));
    }
    return description;
}

DataFilePoints ReadDataFilePoints(const QStringList &lines, double currentUnitFactor)
{
    DataFilePoints result;
    const qsizetype first = std::min(findSection(lines, kDataSection) + 1, lines.size());
    const qsizetype read = lines.size() - first;

    // The store grows in steps of 100 slots while a file is read, so it ends
    // with room for the next hundred beyond the lines read.
    result.Points.resize(std::size_t((read / 100 + 1) * 100));
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        const qsizetype tab = line.indexOf(u'\t');
        DataPoint &point = result.Points[std::size_t(i - first)];
        if (tab < 0) {
            point.Current = StrToFloat(line) * currentUnitFactor;
        } else {
            point.Potential = StrToFloat(line.left(tab)) / 1000;
            point.Current = StrToFloat(line.mid(tab + 1)) * currentUnitFactor;
        }
    }
    result.PointCount = read > 0 ? std::int32_t(read - 1) : 0;
    return result;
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
    return {QStringLiteral("Data Files (*.rxd)"), QStringLiteral("All Files (*.*)")};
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
