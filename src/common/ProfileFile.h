#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace redox {

// An INI ("profile") file as the settings and calibration files use it:
// names matched without regard to case, blanks around keys and values dropped,
// a written key replaced in place or appended to its section, a new section
// appended to the file, values read at most 2047 characters long.
// The whole file is read at construction and written back by UpdateFile(),
// through a temporary file renamed over the target, so a failed write never
// leaves half a file.
class ProfileFile
{
public:
    explicit ProfileFile(const QString &path);

    const QString &FileName() const { return path_; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, or hexadecimal with "$" or "0x"/"0X"; anything else gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Read as integer: non-zero true, zero false, not an integer gives def.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // Colours are integers 0x00BBGGRR.
    QColor ReadColor(const QString &section, const QString &key, const QColor &def) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteColor(const QString &section, const QString &key, const QColor &value);

    // The key names of a section in file order, as many as fit, each with one
    // terminating byte, into 16384 bytes.
    QStringList ReadSection(const QString &section) const;
    bool SectionExists(const QString &section) const;
    void EraseSection(const QString &section);

    // Writes the file (UTF-8, CR LF). On failure returns false and, when
    // error is given, the system's reason.
    bool UpdateFile(QString *error = nullptr) const;

private:
    QString path_;
    QStringList lines_;
};

int ColorToInt(const QColor &color);   // 0x00BBGGRR
QColor IntToColor(int value);

} // namespace redox
