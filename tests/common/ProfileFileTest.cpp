/*
 * Tests ProfileFile, a reader and writer of INI-style text files, by writing raw bytes to a file
 * in a temporary folder, opening a fresh ProfileFile on it, and checking what the reads return or
 * what UpdateFile leaves on disk, byte for byte. Each test gets its own folder from the fixture,
 * so no test sees another's file. The cases cover how names are matched, how numbers and colours
 * are parsed, writes that keep the file's layout, erasing and replacing sections, limits on names
 * and values, the text encoding of the file, and saves that fail.
 */
#include "common/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace redox;

namespace {

// Each test gets a fresh QTemporaryDir, removed with the fixture, that holds the one file the test
// works on.
class ProfileFileTest : public ::testing::Test
{
protected:
    // The file every helper and test uses; it does not exist until writeRaw or an UpdateFile makes
    // it, which is what MissingFileGivesDefaults relies on.
    QString path() const { return dir_.filePath(QStringLiteral("redoxlab.ini")); }

    // Replaces the file with exactly these bytes, with no line-end or encoding change. An ASSERT
    // inside a void helper only leaves the helper, so the test is marked failed but goes on.
    void writeRaw(const QByteArray &bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Reads the whole file back as raw bytes for byte-for-byte comparison.
    QByteArray fileBytes() const
    {
        QFile f(path());
        // Returns the marker "<missing>" rather than empty bytes, so a test expecting an empty
        // file can tell it apart from no file at all.
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

    // Writes through a fresh object and returns the bytes on disk.
    template <typename Edit>
    QByteArray edited(const QByteArray &before, Edit edit)
    {
        // The ProfileFile is made only after the bytes are written, so it starts from exactly
        // `before`. A failed UpdateFile is reported with its error text, but the bytes on disk are
        // still returned for the caller's own check.
        writeRaw(before);
        ProfileFile ini(path());
        edit(ini);
        QString error;
        EXPECT_TRUE(ini.UpdateFile(&error)) << error.toStdString();
        return fileBytes();
    }

    // Owns the folder; its destructor deletes the folder and the file in it when the test ends.
    QTemporaryDir dir_;
};

// CRLF lines that cover in one file: a comment, a key before any section, padded names and values,
// a repeated key, a line with no '=', a blank line, a header padded inside its brackets, a value
// holding '=', an empty value, and a second copy of Setup spelled in lower case.
const QByteArray sample = "; written by hand\r\n"
                          "orphan=before any section\r\n"
                          "[Setup]\r\n"
                          "  P min  =  -100  \r\n"
                          "C units=uA\r\n"
                          "Cycles=3\r\n"
                          "Cycles=4\r\n"
                          "no equals sign here\r\n"
                          "\r\n"
                          "[ Graph Setup ]\r\n"
                          "Bkg color=16777215\r\n"
                          "Text=a = b\r\n"
                          "Empty=\r\n"
                          "[setup]\r\n"
                          "Sweep speed=999\r\n";

} // namespace

TEST_F(ProfileFileTest, ReadsStringsByCaseInsensitiveNamesWithBlanksDropped)
{
    writeRaw(sample);
    ProfileFile ini(path());
    struct Case
    {
        const char *section;
        const char *key;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {"Setup", "P min", "-100"},
        {"SETUP", "p MIN", "-100"},
        {" Setup ", " P min ", "-100"},
        {"Setup", "C units", "uA"},
        {"Setup", "Cycles", "3"},              // the first of two equal keys
        {"Setup", "no equals sign here", ""},  // a bare line is a key without value
        {"Setup", "Sweep speed", "<def>"},     // only the first copy of a section counts
        {"Graph setup", "Bkg color", "16777215"},
        {"Graph setup", "Text", "a = b"},
        {"Graph setup", "Empty", ""},
        {"Graph setup", "P min", "<def>"},
        {"Setup", "orphan", "<def>"},          // lines before the first section belong nowhere
        {"", "orphan", "<def>"},
        {"Missing", "P min", "<def>"},
        {"Setup", "Missing", "<def>"},
    };
    // Every read uses "<def>" as its default, so a key with an empty value ("Empty" gives "") is
    // told apart from a missing key, section or ignored line.
    for (const auto &c : cases) {
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                 QStringLiteral("<def>")),
                  QString::fromLatin1(c.expected))
            << "[" << c.section << "] " << c.key;
    }
    // SectionExists matches the same way the reads do, ignoring case and the blanks inside the
    // brackets: "[ Graph Setup ]" is found as "graph SETUP".
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("graph SETUP")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Info")));
}

// With no file at all, each typed read returns the default it is given and ReadSection returns an
// empty list.
TEST_F(ProfileFileTest, MissingFileGivesDefaults)
{
    ProfileFile ini(path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Setup"), QStringLiteral("C min"), QStringLiteral("-100")),
              QStringLiteral("-100"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Setup"), QStringLiteral("Electrode system"), 2), 2);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Setup"), QStringLiteral("Resistance analysis"), true));
    EXPECT_EQ(ini.ReadColor(QStringLiteral("Graph setup"), QStringLiteral("Bkg color"), Qt::white),
              QColor(Qt::white));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("Info")).isEmpty());
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Setup")));
}

// Integers may be decimal or hex with a '$', "0x" or "0X" prefix, with any sign before the prefix,
// and must fit 32 bits. Hex up to $FFFFFFFF wraps to a negative int ("$FFFFFFFF" is -1), while
// decimal 2147483648 is refused; blanks are allowed only around the whole number.
TEST_F(ProfileFileTest, ReadsIntegersFlagsAndColours)
{
    struct Case
    {
        const char *text;
        bool isInteger;
        int value;
    };
    const std::vector<Case> cases = {
        {"12", true, 12},
        {"  -5  ", true, -5},
        {"+7", true, 7},
        {"0", true, 0},
        {"$1F", true, 31},
        {"$ec00", true, 0xEC00},
        {"0x1f", true, 31},
        {"0X1F", true, 31},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {"12abc", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"- 5", false, 0},
        {"1 2", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"$G", false, 0},
        {"x10", false, 0},
        {"true", false, 0},
    };
    // Each case is written as key kN in one section, so the index N ties a result back to its
    // case.
    QByteArray file = "[S]\r\n";
    for (std::size_t i = 0; i < cases.size(); ++i)
        file += "k" + QByteArray::number(qulonglong(i)) + "=" + cases[i].text + "\r\n";
    writeRaw(file);
    ProfileFile ini(path());
    const QString s = QStringLiteral("S");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        const QString key = QStringLiteral("k%1").arg(i);
        // -999 is the default because no case's value is -999, so any non-integer text shows up as
        // exactly that default.
        const int expected = c.isInteger ? c.value : -999;
        EXPECT_EQ(ini.ReadInteger(s, key, -999), expected) << "\"" << c.text << "\"";
        // Flags read as integers: non-zero true, zero false, else the default.
        EXPECT_EQ(ini.ReadBool(s, key, true), c.isInteger ? c.value != 0 : true) << c.text;
        // Reading with both a true and a false default shows that non-integer text, even "true",
        // falls back to the default rather than being read as either flag.
        EXPECT_EQ(ini.ReadBool(s, key, false), c.isInteger ? c.value != 0 : false) << c.text;
    }
}

// A colour is stored as an int with red in the low byte, green in the next and blue in the third:
// QColor(0x12, 0x34, 0x56) is 0x563412, so pure blue is 0xFF0000, which is 16711680.
TEST_F(ProfileFileTest, ColoursAreBgrIntegers)
{
    struct Case
    {
        QColor color;
        int value;
    };
    const std::vector<Case> cases = {
        {QColor(255, 0, 0), 255},
        {QColor(0, 0, 255), 16711680},
        {QColor(255, 255, 255), 16777215},
        {QColor(0, 0, 0), 0},
        {QColor(0x12, 0x34, 0x56), 0x563412},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ColorToInt(c.color), c.value);
        EXPECT_EQ(IntToColor(c.value), c.color);
    }

    // Writing to an empty file makes both the section header and the key line, each ended by CRLF.
    const QByteArray bytes = edited("", [](ProfileFile &ini) {
        ini.WriteColor(QStringLiteral("Graph setup"), QStringLiteral("C line color"), Qt::blue);
    });
    EXPECT_EQ(bytes, QByteArray("[Graph setup]\r\nC line color=16711680\r\n"));

}

// ReadColor keeps only the low 24 bits of any integer, so high bits never change the colour: "-1"
// is 0xFFFFFFFF and gives white, "$80000005" gives red 5, and 16777216 gives black. Only text that
// is not an integer, or a missing key, gives the default.
TEST_F(ProfileFileTest, AnyIntegerIsAColourAndOnlyTextFallsBackToTheDefault)
{
    const QColor def(1, 2, 3);
    struct Case {
        const char *text;
        QColor expected;
    };
    const std::vector<Case> cases = {
        {"$FF", QColor(255, 0, 0)},
        {"65280", QColor(0, 255, 0)},
        {"-1", QColor(255, 255, 255)},          // the low 24 bits of 0xFFFFFFFF
        {"16777216", QColor(0, 0, 0)},          // 0x01000000
        {"-16777216", QColor(0, 0, 0)},         // 0xFF000000
        {"$80000005", QColor(5, 0, 0)},         // a system colour of older files
        {"2147483647", QColor(255, 255, 255)},
        {"red", def},
        {"", def},
    };
    QByteArray file = "[G]\r\n";
    for (std::size_t i = 0; i < cases.size(); ++i)
        file += "k" + QByteArray::number(qulonglong(i)) + "=" + cases[i].text + "\r\n";
    writeRaw(file);
    ProfileFile ini(path());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ini.ReadColor(QStringLiteral("G"), QStringLiteral("k%1").arg(i), def),
                  cases[i].expected)
            << cases[i].text;
    EXPECT_EQ(ini.ReadColor(QStringLiteral("G"), QStringLiteral("missing"), def), def);
}

// Each case writes one value through a fresh object and compares the whole file. A replaced line
// becomes key=value without padding but keeps the file's spelling of the key; a new key goes after
// the section's last key and ahead of any blank lines; a missing final line break is added; and
// LF-only lines come back as CRLF.
TEST_F(ProfileFileTest, WritesKeepTheLayoutOfTheFile)
{
    struct Case
    {
        const char *name;
        QByteArray before;
        QByteArray after;
        const char *section;
        const char *key;
        const char *value;
    };
    const std::vector<Case> cases = {
        {"created by the first write", "", "[Setup]\r\nC min=-100\r\n", "Setup", "C min", "-100"},
        {"replaced in place, key spelling kept",
         "[Setup]\r\n  p MIN = 5 \r\nC max=100\r\n", "[Setup]\r\np MIN=-20\r\nC max=100\r\n",
         "setup", "P min", "-20"},
        {"new key after the last key, before trailing blank lines",
         "[A]\r\nx=1\r\n\r\n\r\n[B]\r\ny=2\r\n", "[A]\r\nx=1\r\nz=3\r\n\r\n\r\n[B]\r\ny=2\r\n", "a",
         "z", "3"},
        {"new key in an empty section", "[A]\r\n[B]\r\n", "[A]\r\nz=3\r\n[B]\r\n", "A", "z", "3"},
        {"new key in the last section", "[A]\r\nx=1", "[A]\r\nx=1\r\nz=3\r\n", "A", "z", "3"},
        {"new section at the end of the file", "top=1\n[A]\nx=1\n\n",
         "top=1\r\n[A]\r\nx=1\r\n\r\n[New]\r\nk=v\r\n", "New", "k", "v"},
        {"value with blanks and equals signs", "", "[S]\r\nk=a = b\r\n", "S", "k", "a = b"},
        {"line breaks in a value cannot start a section", "",
         "[S]\r\nk=x  [Evil]  y\r\n", "S", "k", "x\r\n[Evil]\r\ny"},
        {"unicode written as utf-8", "", "[S]\r\nunit=\xC2\xB5" "A\r\n", "S", "unit",
         "\xC2\xB5" "A"},
    };
    // The value is decoded from UTF-8 so the last case passes a real U+00B5, which must be written
    // back as UTF-8. In the line-break case each CR and each LF becomes a blank, so
    // "x\r\n[Evil]\r\ny" is stored as "x  [Evil]  y" on one line.
    for (const auto &c : cases) {
        const QByteArray after = edited(c.before, [&](ProfileFile &ini) {
            ini.WriteString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                            QString::fromUtf8(c.value));
        });
        EXPECT_EQ(after, c.after) << c.name;
    }
}

// Integers are written in decimal, including the smallest int, and flags as 1 and 0, in the order
// the keys were added.
TEST_F(ProfileFileTest, TypedWritesUseTheirTextForms)
{
    const QByteArray bytes = edited("", [](ProfileFile &ini) {
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("neg"), -5);
        ini.WriteInteger(QStringLiteral("S"), QStringLiteral("min"), -2147483647 - 1);
        ini.WriteBool(QStringLiteral("S"), QStringLiteral("on"), true);
        ini.WriteBool(QStringLiteral("S"), QStringLiteral("off"), false);
    });
    EXPECT_EQ(bytes, QByteArray("[S]\r\nneg=-5\r\nmin=-2147483648\r\non=1\r\noff=0\r\n"));
}

// Both copies, "[Info]" and "[INFO]", are removed with all their lines, blank ones included. The
// line before the first header stays, and erasing a section that isn't there changes nothing.
TEST_F(ProfileFileTest, EraseSectionRemovesHeaderAndLinesOfEveryCopy)
{
    const QByteArray bytes = edited(
        "top\r\n[Info]\r\nold line=\r\n\r\n[Setup]\r\nx=1\r\n[INFO]\r\nstale=\r\n",
        [](ProfileFile &ini) {
            ini.EraseSection(QStringLiteral("info"));
            ini.EraseSection(QStringLiteral("Not there"));
            EXPECT_FALSE(ini.SectionExists(QStringLiteral("Info")));
        });
    EXPECT_EQ(bytes, QByteArray("top\r\n[Setup]\r\nx=1\r\n"));
}

// Description lines are stored as key names with empty values. On reading them back, names are
// trimmed, a repeat that differs only in case is dropped, a line holding '=' keeps only the
// trimmed part before it ("E0"), lines with brackets or a leading ';' are ordinary names, and an
// empty line stays as an empty name.
TEST_F(ProfileFileTest, DescriptionLinesComeBackAsKeyNames)
{
    const QStringList description = {
        QStringLiteral("Pt electrode, 0.1 M KCl"),
        QStringLiteral("  padded  "),
        QStringLiteral("pt ELECTRODE, 0.1 m kcl"), // equal to the first, ignoring case
        QStringLiteral("E0 = 0.22 V vs Ag/AgCl"),
        QStringLiteral("[bracketed] note"),
        QStringLiteral("[whole line in brackets]"),
        QStringLiteral("; not a comment"),
        QString(),
        QString::fromUtf16(u"25 \u00B0C, 3 \u00B5A"),
    };
    {
        // Info sits between two other sections, so the reads at the end check that erasing and
        // rewriting it left both neighbours readable.
        writeRaw("[Setup]\r\nC min=-100\r\n[Info]\r\nprevious=\r\n[Page setup]\r\nOrientation=1\r\n");
        ProfileFile ini(path());
        ini.EraseSection(QStringLiteral("Info"));
        for (const QString &line : description)
            ini.WriteString(QStringLiteral("Info"), line, QString());
        ASSERT_TRUE(ini.UpdateFile());
    }
    ProfileFile ini(path());
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Info")),
              QStringList({QStringLiteral("Pt electrode, 0.1 M KCl"), QStringLiteral("padded"),
                           QStringLiteral("E0"), QStringLiteral("[bracketed] note"),
                           QStringLiteral("[whole line in brackets]"),
                           QStringLiteral("; not a comment"), QString(),
                           QString::fromUtf16(u"25 \u00B0C, 3 \u00B5A")}));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Page setup"), QStringLiteral("Orientation"), 0), 1);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Setup"), QStringLiteral("C min"), QString()),
              QStringLiteral("-100"));
}

TEST_F(ProfileFileTest, ReadSectionStopsAtSixteenKilobytes)
{
    // Each name plus its terminating byte takes 128 bytes, so exactly 128
    // names fill 16384 bytes and the 129th is dropped.
    struct Case
    {
        const char *name;
        QString unit; // with the tail and a number, 127 bytes of UTF-8
        int repeat;
        QString tail;
    };
    const std::vector<Case> cases = {
        {"ascii", QStringLiteral("a"), 123, QString()},
        {"two-byte characters", QString::fromUtf16(u"\u00B5"), 61, QStringLiteral("b")},
    };
    for (const auto &c : cases) {
        QByteArray file = "[Info]\r\n";
        QStringList names;
        // 130 names are written so that two lie past the limit; padding the index to four digits
        // gives every name the same length.
        for (int i = 0; i < 130; ++i) {
            const QString name = c.unit.repeated(c.repeat) + c.tail
                                 + QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'));
            // The limit counts UTF-8 bytes, not characters: 61 two-byte characters, "b" and four
            // digits make 122 + 1 + 4 = 127 bytes, the same as 123 letters and four digits.
            ASSERT_EQ(name.toUtf8().size(), 127) << c.name;
            names.append(name);
            file += name.toUtf8() + "=\r\n";
        }
        writeRaw(file);
        ProfileFile ini(path());
        EXPECT_EQ(ini.ReadSection(QStringLiteral("Info")), names.mid(0, 128)) << c.name;
    }
}

// ReplaceSectionNames removes every copy of the section and adds one new copy at the end, after
// Setup. A name repeated in another case or with blanks is dropped, names are written as given
// ("pH = 7=" though a reader gets back "pH"), and only as many names are written as ReadSection's
// budget returns. An empty list makes no section.
TEST_F(ProfileFileTest, ReplacedSectionHoldsEachNameOnceAndOnlyWhatComesBack)
{
    QStringList names = {QStringLiteral("Pt disc"), QStringLiteral("  PT DISC "),
                         QStringLiteral("pH = 7"), QString(), QStringLiteral("[Data]")};
    for (int i = 0; i < 1000; ++i)
        names << QStringLiteral("line %1 of a description long enough to fill the budget").arg(i);
    const QByteArray bytes = edited(
        "[Info]\r\nold=\r\n[Setup]\r\nx=1\r\n[INFO]\r\nstale=\r\n", [&](ProfileFile &ini) {
            ini.ReplaceSectionNames(QStringLiteral("Info"), names);
            ini.ReplaceSectionNames(QStringLiteral("Empty"), {});
        });
    ProfileFile ini(path());
    const QStringList back = ini.ReadSection(QStringLiteral("Info"));
    // More than five names coming back shows that some of the long lines were kept; the loop below
    // adds exactly those, so the file must hold nothing beyond them.
    ASSERT_GT(back.size(), 5);
    EXPECT_EQ(back.mid(0, 4), QStringList({QStringLiteral("Pt disc"), QStringLiteral("pH"),
                                           QString(), QStringLiteral("[Data]")}));
    QByteArray expected = "[Setup]\r\nx=1\r\n[Info]\r\nPt disc=\r\npH = 7=\r\n=\r\n[Data]=\r\n";
    for (qsizetype i = 4; i < back.size(); ++i)
        expected += back[i].toUtf8() + "=\r\n";
    EXPECT_EQ(bytes, expected) << "nothing past what a reader takes back";
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Empty")));
}

// ReadString cuts a value to its first 2047 characters, and a value of exactly 2047 comes back
// whole.
TEST_F(ProfileFileTest, LongValuesAreCutTo2047Characters)
{
    const QString longValue = QString(3000, u'x');
    writeRaw("[S]\r\nk=" + longValue.toUtf8() + "\r\nexact=" + QByteArray(2047, 'y') + "\r\n");
    ProfileFile ini(path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QString(2047, u'x'));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("exact"), QString()),
              QString(2047, u'y'));
    // So that a reader can refuse a value rather than take it cut.
    EXPECT_EQ(ini.ValueLength(QStringLiteral("S"), QStringLiteral("k")), 3000);
    // ValueLength gives the full stored length, matching names ignoring case, and -1 for a missing
    // key.
    EXPECT_EQ(ini.ValueLength(QStringLiteral("s"), QStringLiteral("EXACT")), 2047);
    EXPECT_EQ(ini.ValueLength(QStringLiteral("S"), QStringLiteral("missing")), -1);
}

TEST_F(ProfileFileTest, Windows1252FileIsReadAndWrittenBackAsUtf8)
{
    // The bytes \xB5 and \xB0 are not valid UTF-8, so they are read as Windows-1252 (µ and °). The
    // save writes every line as UTF-8, including the Note line that was not changed.
    const QByteArray bytes = edited("[Setup]\r\nC units=\xB5" "A\r\nNote=25\xB0\r\n", [](ProfileFile &ini) {
        EXPECT_EQ(ini.ReadString(QStringLiteral("Setup"), QStringLiteral("C units"), QString()),
                  QString::fromUtf16(u"\u00B5A"));
        ini.WriteString(QStringLiteral("Setup"), QStringLiteral("Cycles"), QStringLiteral("2"));
    });
    EXPECT_EQ(bytes, QByteArray("[Setup]\r\nC units=\xC2\xB5" "A\r\nNote=25\xC2\xB0\r\nCycles=2\r\n"));
}

// After two marks the first line is text beginning with U+FEFF, no section:
// a save must not turn it into one, which would change what the file says.
TEST_F(ProfileFileTest, FileWithTwoEncodingMarksMeansTheSameAfterASave)
{
    const QByteArray original = "\xEF\xBB\xBF\xEF\xBB\xBF[Calibration]\r\nPSX Zero 0=5\r\n";
    const QByteArray saved = edited(original, [](ProfileFile &ini) {
        ini.WriteString(QStringLiteral("Calibration"), QStringLiteral("PSX Zero 0"),
                        QStringLiteral("0"));
    });
    // A reread finds the new value under Calibration, while the first line of the saved file keeps
    // both marks and the header text byte for byte.
    const ProfileFile reread(path());
    EXPECT_EQ(reread.ReadString(QStringLiteral("Calibration"), QStringLiteral("PSX Zero 0"),
                                QString()),
              QStringLiteral("0"));
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF\xEF\xBB\xBF[Calibration]\r\n"));
}

TEST_F(ProfileFileTest, OneWindows1252ByteLeavesTheUtf8TextOfTheFileAlone)
{
    // One invalid byte does not make the whole file Windows-1252: the valid UTF-8 "é" is still
    // read as one é, and only \xB0 is converted, each on its own.
    const QByteArray bytes =
        edited("[Info]\r\nLine0=caf\xC3\xA9\r\nLine1=25\xB0\r\n", [](ProfileFile &ini) {
            EXPECT_EQ(ini.ReadString(QStringLiteral("Info"), QStringLiteral("Line0"), QString()),
                      QString::fromUtf16(u"caf\u00E9"));
            ini.WriteString(QStringLiteral("Info"), QStringLiteral("Line2"), QStringLiteral("x"));
        });
    EXPECT_EQ(bytes, QByteArray("[Info]\r\nLine0=caf\xC3\xA9\r\nLine1=25\xC2\xB0\r\nLine2=x\r\n"));
}

TEST_F(ProfileFileTest, FailedUpdateReportsTheReasonAndKeepsTheOldFile)
{
    const QByteArray original = "[Setup]\r\nC min=-100\r\n";
    writeRaw(original);

    // The parent of this path is the regular file just written, so nothing can be made there and
    // UpdateFile must fail with a message.
    ProfileFile blocked(path() + QStringLiteral("/inside.ini")); // parent is a regular file
    blocked.WriteString(QStringLiteral("Setup"), QStringLiteral("C min"), QStringLiteral("5"));
    QString error;
    EXPECT_FALSE(blocked.UpdateFile(&error));
    EXPECT_FALSE(error.isEmpty());

    // A write that fails part way (file size limit, effective even for root).
    ProfileFile ini(path());
    // 2000 lines make the new file far larger than the 4096-byte limit set below, so the save
    // fails part way through writing.
    for (int i = 0; i < 2000; ++i)
        ini.WriteString(QStringLiteral("Info"), QStringLiteral("line %1 of a long description").arg(i),
                        QString());
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process; ignored, the
    // write returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    error.clear();
    const bool ok = ini.UpdateFile(&error);
    // The limit and the handler are put back right after the call, before the checks, so later
    // tests don't run under the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    // The file still holding its original bytes shows the failed save did not touch the target.
    EXPECT_EQ(fileBytes(), original);
}
