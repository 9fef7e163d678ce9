#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace redox
{

// An INI ("profile") file as the settings and calibration files use it:
// names matched without regard to case, blanks around keys and values dropped,
// a written key replaced in place or appended to its section, a new section
// appended to the file, values read at most 2047 characters long.
// The whole file is read at construction and written back by UpdateFile(),
// through a temporary file renamed over the target, so a failed write never
// leaves half a file. Every key is found through an index, so writing a whole
// file of settings costs one pass over it, however long its sections are.
class ProfileFile
{
  public:
    // The longest value a reader gets; a longer one is cut.
    static constexpr qsizetype MaxValueLength = 2047;
    // The largest file read: room for a description as long as a data file
    // may carry, far below what would exhaust the memory at start-up.
    static constexpr qint64 MaxFileBytes = qint64(100) * 1024 * 1024;

    explicit ProfileFile(const QString &path);

    const QString &FileName() const { return path_; }
    // Why a file that is there was not read (too large, not a regular
    // file, unreadable); empty when it was read or is missing. Such a file
    // reads as empty, and UpdateFile() never writes over it: it is the
    // user's to look at, not ours to replace by defaults.
    const QString &Refused() const { return refused_; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Length of the whole stored value, -1 when the key is missing: lets a
    // reader tell a value that ReadString would cut.
    qsizetype ValueLength(const QString &section, const QString &key) const;
    // Decimal, or hexadecimal with "$" or "0x"/"0X"; anything else gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Read as integer: non-zero true, zero false, not an integer gives def.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // Colours are integers 0x00BBGGRR; any integer is read, its low 24 bits
    // giving the colour. Not an integer gives def.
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
    // Erases the section and writes it anew at the end of the file with one
    // key (empty value) per name: a name equal to an earlier one (ignoring
    // case) only once, and only the names ReadSection gives back.
    void ReplaceSectionNames(const QString &section, const QStringList &names);

    // Writes the file (UTF-8, CR LF). On failure returns false and, when
    // error is given, the system's reason.
    bool UpdateFile(QString *error = nullptr) const;

  private:
    struct Section {
        QString header;                 // the "[name]" line as it stands
        QString name;                   // the name, folded for matching
        QStringList lines;              // the lines after the header
        QHash<QString, qsizetype> keys; // folded key -> its first line
    };

    const Section *find(const QString &section) const;
    Section &findOrAppend(const QString &section);
    void reindexSections();

    QString path_;
    QString refused_;
    QStringList preamble_; // lines before the first section belong to none
    std::vector<Section> sections_;
    QHash<QString, std::size_t> firstSection_; // folded name -> index
};

int ColorToInt(const QColor &color); // 0x00BBGGRR
QColor IntToColor(int value);

} // namespace redox
