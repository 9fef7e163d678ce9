#include "common/ProfileFile.h"

#include "common/TextFile.h"

#include <cstdint>
#include <limits>

namespace redox {

namespace {

constexpr qsizetype maxValueLength = 2047;
constexpr qsizetype sectionNamesBytes = 16384;

// A section line is "[name]" as a whole (blanks around allowed). A key line
// whose name merely starts with "[" ("[a]=", a description line) is not
// one, so such lines survive being written and read back.
bool sectionHeader(const QString &line, QString *name = nullptr)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool blank(const QString &line)
{
    return line.trimmed().isEmpty();
}

// Inside a section every non-blank line is a key; one without "=" is all key
// name with an empty value.
QString keyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return (eq < 0 ? line : line.left(eq)).trimmed();
}

QString valueOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a key or value would split it into lines of their own
// (and could forge a section header); it becomes a blank instead.
QString oneLine(const QString &text)
{
    QString t = text;
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

// Strict integer reading for profile values: the whole text (blanks around
// dropped) must be a number. Hexadecimal takes up to 32 bits, so "$FFFFFFFF"
// is -1 as the files have always meant it; decimal must fit an int.
bool parseInteger(const QString &text, int *out)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return false;

    std::uint64_t value = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        if (value > 0xFFFFFFFFull)
            return false;
    }

    std::int64_t result;
    if (base == 16)
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    else
        result = std::int64_t(value);
    if (negative)
        result = -result;
    if (result < std::numeric_limits<std::int32_t>::min()
        || result > std::numeric_limits<std::int32_t>::max())
        return false;
    *out = int(result);
    return true;
}

struct Section
{
    qsizetype header = -1; // index of the "[name]" line, -1 when absent
    qsizetype end = -1;    // one past its last line
};

Section findSection(const QStringList &lines, const QString &name)
{
    const QString wanted = name.trimmed();
    Section s;
    QString found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!sectionHeader(lines[i], &found))
            continue;
        if (s.header >= 0) {
            s.end = i;
            return s;
        }
        if (sameName(found, wanted))
            s.header = i;
    }
    if (s.header >= 0)
        s.end = lines.size();
    return s;
}

qsizetype findKey(const QStringList &lines, const Section &s, const QString &key)
{
    const QString wanted = key.trimmed();
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        if (!blank(lines[i]) && sameName(keyOf(lines[i]), wanted))
            return i;
    }
    return -1;
}

} // namespace

ProfileFile::ProfileFile(const QString &path)
    : path_(path)
{
    // A file that is missing (or cannot be read) reads as empty: every key
    // gives its default, and the first UpdateFile() creates it.
    QStringList lines;
    if (ReadTextLines(path_, lines, nullptr))
        lines_ = std::move(lines);
}

QString ProfileFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const Section s = findSection(lines_, section);
    if (s.header < 0)
        return def;
    const qsizetype at = findKey(lines_, s, key);
    if (at < 0)
        return def;
    QString value = valueOf(lines_[at]);
    if (value.size() > maxValueLength) {
        qsizetype n = maxValueLength;
        if (value[n - 1].isHighSurrogate())
            --n;
        value.truncate(n);
    }
    return value;
}

int ProfileFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    int value = 0;
    if (!parseInteger(ReadString(section, key, QString()), &value))
        return def;
    return value;
}

bool ProfileFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    int value = 0;
    if (!parseInteger(ReadString(section, key, QString()), &value))
        return def;
    return value != 0;
}

// Only 0x00BBGGRR values are colours; anything with a high byte (or
// negative) is not one and gives the default.
QColor ProfileFile::ReadColor(const QString &section, const QString &key, const QColor &def) const
{
    int value = 0;
    if (!parseInteger(ReadString(section, key, QString()), &value) || value < 0
        || value > 0xFFFFFF)
        return def;
    return IntToColor(value);
}

void ProfileFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString k = oneLine(key).trimmed();
    const QString v = oneLine(value);
    const Section s = findSection(lines_, section);
    if (s.header < 0) {
        lines_.append(QLatin1Char('[') + oneLine(section).trimmed() + QLatin1Char(']'));
        lines_.append(k + QLatin1Char('=') + v);
        return;
    }
    const qsizetype at = findKey(lines_, s, key);
    if (at >= 0) {
        // The key keeps its spelling and place; only the value changes.
        lines_[at] = keyOf(lines_[at]) + QLatin1Char('=') + v;
        return;
    }
    qsizetype insertAt = s.end;
    while (insertAt > s.header + 1 && blank(lines_[insertAt - 1]))
        --insertAt;
    lines_.insert(insertAt, k + QLatin1Char('=') + v);
}

void ProfileFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void ProfileFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::WriteColor(const QString &section, const QString &key, const QColor &value)
{
    WriteInteger(section, key, ColorToInt(value));
}

QStringList ProfileFile::ReadSection(const QString &section) const
{
    QStringList names;
    const Section s = findSection(lines_, section);
    if (s.header < 0)
        return names;
    qsizetype used = 0;
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        if (blank(lines_[i]))
            continue;
        const QString name = keyOf(lines_[i]);
        used += name.toUtf8().size() + 1;
        if (used > sectionNamesBytes)
            break;
        names.append(name);
    }
    return names;
}

bool ProfileFile::SectionExists(const QString &section) const
{
    return findSection(lines_, section).header >= 0;
}

// Every copy of the section goes, so a hand-edited file with the section
// twice does not bring old lines back after a rewrite.
void ProfileFile::EraseSection(const QString &section)
{
    for (;;) {
        const Section s = findSection(lines_, section);
        if (s.header < 0)
            return;
        lines_.remove(s.header, s.end - s.header);
    }
}

bool ProfileFile::UpdateFile(QString *error) const
{
    return WriteFileAtomic(path_, JoinLinesCrLf(lines_), error);
}

int ColorToInt(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

QColor IntToColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace redox
