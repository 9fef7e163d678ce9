#include "common/ProfileFile.h"

#include "common/TextFile.h"

#include <QFile>
#include <cstdint>
#include <limits>
#include <sys/stat.h>

namespace redox
{

namespace
{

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
    if (result < std::numeric_limits<std::int32_t>::min() ||
        result > std::numeric_limits<std::int32_t>::max())
        return false;
    *out = int(result);
    return true;
}

QString folded(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

} // namespace

ProfileFile::ProfileFile(const QString &path) : path_(path)
{
    // A file that is missing (or cannot be read) reads as empty: every key
    // gives its default, and the first UpdateFile() creates it.
    TextLines lines;
    QString error;
    if (!ReadTextLines(path_, lines, &error, MaxFileBytes)) {
        // A folder in its place can be neither read nor written over: the
        // write at the close says so.
        struct stat info {};
        if (::lstat(QFile::encodeName(path_).constData(), &info) == 0 && !S_ISDIR(info.st_mode))
            refused_ = error;
        return;
    }
    QString name;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].toString();
        if (sectionHeader(line, &name)) {
            sections_.push_back(Section{line, name.toCaseFolded(), {}, {}});
            continue;
        }
        if (sections_.empty()) {
            preamble_.append(std::move(line));
            continue;
        }
        Section &s = sections_.back();
        // Of two equal keys the first is the one read and written.
        if (!blank(line)) {
            const QString key = folded(keyOf(line));
            if (!s.keys.contains(key))
                s.keys.insert(key, s.lines.size());
        }
        s.lines.append(std::move(line));
    }
    reindexSections();
}

void ProfileFile::reindexSections()
{
    firstSection_.clear();
    for (std::size_t i = sections_.size(); i-- > 0;)
        firstSection_.insert(sections_[i].name, i);
}

const ProfileFile::Section *ProfileFile::find(const QString &section) const
{
    const auto it = firstSection_.constFind(folded(section));
    return it == firstSection_.cend() ? nullptr : &sections_[*it];
}

ProfileFile::Section &ProfileFile::findOrAppend(const QString &section)
{
    const QString name = folded(oneLine(section));
    if (const auto it = firstSection_.constFind(name); it != firstSection_.cend())
        return sections_[*it];
    sections_.push_back(
        Section{QLatin1Char('[') + oneLine(section).trimmed() + QLatin1Char(']'), name, {}, {}});
    firstSection_.insert(name, sections_.size() - 1);
    return sections_.back();
}

qsizetype ProfileFile::ValueLength(const QString &section, const QString &key) const
{
    const Section *s = find(section);
    if (!s)
        return -1;
    const auto at = s->keys.constFind(folded(key));
    return at == s->keys.cend() ? -1 : valueOf(s->lines[*at]).size();
}

QString ProfileFile::ReadString(const QString &section, const QString &key,
                                const QString &def) const
{
    const Section *s = find(section);
    if (!s)
        return def;
    const auto at = s->keys.constFind(folded(key));
    if (at == s->keys.cend())
        return def;
    QString value = valueOf(s->lines[*at]);
    if (value.size() > MaxValueLength) {
        qsizetype n = MaxValueLength;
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

// Older files hold colours outside 0x00BBGGRR too ("-1", system colours with
// a high byte): they are integers all the same, and their low 24 bits are
// the colour the operator last saw.
QColor ProfileFile::ReadColor(const QString &section, const QString &key, const QColor &def) const
{
    int value = 0;
    if (!parseInteger(ReadString(section, key, QString()), &value))
        return def;
    return IntToColor(value);
}

void ProfileFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString k = oneLine(key).trimmed();
    const QString line = k + QLatin1Char('=') + oneLine(value);
    Section &s = findOrAppend(section);
    const QString name = k.toCaseFolded();
    if (const auto at = s.keys.constFind(name); at != s.keys.cend()) {
        // The key keeps its spelling and place; only the value changes.
        QString &old = s.lines[*at];
        old = keyOf(old) + QLatin1Char('=') + oneLine(value);
        return;
    }
    // After the last key, before trailing blank lines: only blank lines
    // move, and they are in no index.
    qsizetype insertAt = s.lines.size();
    while (insertAt > 0 && blank(s.lines[insertAt - 1]))
        --insertAt;
    s.lines.insert(insertAt, line);
    s.keys.insert(name, insertAt);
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
    const Section *s = find(section);
    if (!s)
        return names;
    qsizetype used = 0;
    for (const QString &line : s->lines) {
        if (blank(line))
            continue;
        const QString name = keyOf(line);
        used += name.toUtf8().size() + 1;
        if (used > sectionNamesBytes)
            break;
        names.append(name);
    }
    return names;
}

bool ProfileFile::SectionExists(const QString &section) const
{
    return find(section) != nullptr;
}

// Every copy of the section goes, so a hand-edited file with the section
// twice does not bring old lines back after a rewrite.
void ProfileFile::EraseSection(const QString &section)
{
    const QString name = folded(section);
    std::erase_if(sections_, [&](const Section &s) { return s.name == name; });
    reindexSections();
}

// Names past what a reader takes back would be lost at the next start all
// the same; writing them would only make every later close slower.
void ProfileFile::ReplaceSectionNames(const QString &section, const QStringList &names)
{
    EraseSection(section);
    if (names.isEmpty())
        return; // no lines, no section
    Section &s = findOrAppend(section);
    qsizetype used = 0;
    for (const QString &name : names) {
        const QString k = oneLine(name).trimmed();
        const QString key = k.toCaseFolded();
        if (s.keys.contains(key))
            continue;
        used += k.toUtf8().size() + 1;
        if (used > sectionNamesBytes)
            break;
        s.keys.insert(key, s.lines.size());
        s.lines.append(k + QLatin1Char('='));
    }
}

bool ProfileFile::UpdateFile(QString *error) const
{
    if (!refused_.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1\nThe file was not read, so it is not written over.").arg(refused_);
        return false;
    }
    QStringList lines = preamble_;
    for (const Section &s : sections_) {
        lines.append(s.header);
        lines.append(s.lines);
    }
    return WriteFileAtomic(path_, JoinLinesCrLf(lines), error);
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
