/*
 * Tests how PageSettings reads and writes the page-setup options in the "Page setup" section of a
 * ProfileFile. It covers defaults for a missing file, clamping of stored values to what the
 * dialog's controls accept, the font-size bound, the exact style strings, and a round trip through
 * the file. Margins travel as text and are kept as typed, while colours, widths and flags are
 * parsed. Most cases build their keys with FileWith and hand that ProfileFile straight to Read,
 * with no UpdateFile in between.
 */
#include "printing/PageSettings.h"
#include "common/ProfileFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace redox;

namespace
{

const QString Section = "Page setup";

// Returns a ProfileFile on path that holds the given keys in the page-setup section. The returned
// object is what Read is given.
ProfileFile FileWith(const QString &path, const std::vector<std::pair<QString, QString>> &keys)
{
    ProfileFile file(path);
    for (const auto &[key, value] : keys)
        file.WriteString(Section, key, value);
    return file;
}

} // namespace

TEST(PageSettings, MissingFileGivesTheDefaults)
{
    QTemporaryDir dir;
    // The path points into an empty temporary folder, so no file exists and every field must come
    // from the defaults.
    const PageSettings s = PageSettings::Read(ProfileFile(dir.filePath("none.ini")));
    EXPECT_EQ(s.Orientation, 0);
    EXPECT_EQ(s.MarginTop, "2.0");
    EXPECT_EQ(s.MarginBottom, "2.0");
    EXPECT_EQ(s.MarginLeft, "2.0");
    EXPECT_EQ(s.MarginRight, "2.0");
    EXPECT_EQ(s.CurveColor, QColor(0, 0, 255));
    EXPECT_EQ(s.CurveWidth, 2);
    EXPECT_TRUE(s.Grid);
    EXPECT_EQ(s.Font.family(), "Arial");
    EXPECT_EQ(s.Font.pointSize(), 12);
    EXPECT_FALSE(s.Font.bold());
    EXPECT_FALSE(s.Font.italic());
    EXPECT_EQ(s.FontColor, QColor(0, 0, 0));
}

TEST(PageSettings, ValuesOutsideTheControlsAreBroughtIntoRange)
{
    struct Case {
        QString key, value;
        int orientation, width;
        bool grid;
    };
    // Each row stores one key and gives the orientation, curve width and grid flag that Read must
    // produce. An orientation below range becomes −1, one above it becomes 1, and a non-number
    // gives the default 0. The width is clamped to 1 .. 20. The grid value "0" turns the grid off,
    // while "yes" leaves it on.
    const std::vector<Case> cases = {
        {"Orientation", "-3", -1, 2, true}, // no item selected
        {"Orientation", "7", 1, 2, true},         {"Orientation", "$1", 1, 2, true},
        {"Orientation", "landscape", 0, 2, true}, // not an integer: default
        {"C line width", "50", 0, 20, true},      {"C line width", "0", 0, 1, true},
        {"C line width", "-4", 0, 1, true},       {"Visible grid", "0", 0, 2, false},
        {"Visible grid", "yes", 0, 2, true},
    };
    // One folder and one file name serve every row, and each FileWith call builds a new
    // ProfileFile for that row's key.
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE((c.key + "=" + c.value).toStdString());
        const PageSettings s =
            PageSettings::Read(FileWith(dir.filePath("x.ini"), {{c.key, c.value}}));
        EXPECT_EQ(s.Orientation, c.orientation);
        EXPECT_EQ(s.CurveWidth, c.width);
        EXPECT_EQ(s.Grid, c.grid);
    }
}

TEST(PageSettings, FontSizeNoPageCanHoldIsBroughtDownToTheLargest)
{
    struct Case {
        QString value;
        int points;
    };
    // 1201 and above fall to kMaxFontPointSize while 1200 is kept, so the bound lies between them.
    // Zero and negative sizes fall back to the 12 pt default.
    const std::vector<Case> cases = {
        {"2147483647", kMaxFontPointSize}, {"1201", kMaxFontPointSize},
        {"1200", 1200},                    {"1", 1},
        {"0", 12},                         {"-2147483648", 12},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const PageSettings s =
            PageSettings::Read(FileWith(dir.filePath("f.ini"), {{"Font size", c.value}}));
        EXPECT_EQ(s.Font.pointSize(), c.points);
        // FontPointSize must agree with the stored font, so the page arithmetic sees the same
        // bounded size.
        EXPECT_EQ(FontPointSize(s.Font), c.points);
    }
    // A font handed in by other means (a dialog, a fractional size) is
    // bounded the same way before any page arithmetic sees it.
    QFont huge;
    huge.setPointSizeF(1e9);
    EXPECT_EQ(FontPointSize(huge), kMaxFontPointSize);
}

TEST(PageSettings, FontStyleKeySetsOnlyTheStylesItNames)
{
    struct Case {
        QString value;
        bool bold, italic;
    };
    // Matching is exact and depends on order. Only "Bold", "Italic" and "Bold, Italic" set styles;
    // lower case, other styles and the reversed order set nothing.
    const std::vector<Case> cases = {
        {"Bold", true, false},          {"Italic", false, true},
        {"Bold, Italic", true, true},   {"", false, false},
        {"bold", false, false},         {"Underline", false, false},
        {"Italic, Bold", false, false},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const PageSettings s =
            PageSettings::Read(FileWith(dir.filePath("s.ini"), {{"Font style", c.value}}));
        EXPECT_EQ(s.Font.bold(), c.bold);
        EXPECT_EQ(s.Font.italic(), c.italic);
    }

    // FontStyleText works the other way round. It yields one of those strings, or an empty string
    // for a plain font, and no value once underline or strike-out is set, since none of the
    // strings describes them.
    QFont f;
    EXPECT_EQ(FontStyleText(f), QString(""));
    f.setBold(true);
    EXPECT_EQ(FontStyleText(f), QString("Bold"));
    f.setItalic(true);
    EXPECT_EQ(FontStyleText(f), QString("Bold, Italic"));
    f.setBold(false);
    EXPECT_EQ(FontStyleText(f), QString("Italic"));
    f.setUnderline(true);
    EXPECT_FALSE(FontStyleText(f).has_value());
    f.setUnderline(false);
    f.setStrikeOut(true);
    EXPECT_FALSE(FontStyleText(f).has_value());
}

TEST(PageSettings, UnderlinedFontLeavesTheStoredStyleAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("redoxlab.ini");
    ProfileFile file = FileWith(path, {{"Font style", "Bold"}});
    // These are the default settings, so the font name written is Arial. With underline set, Write
    // must leave "Font style" at the earlier "Bold" yet still write the other keys.
    PageSettings s;
    s.Font.setUnderline(true);
    s.Write(file);
    EXPECT_EQ(file.ReadString(Section, "Font style", "?"), "Bold");
    EXPECT_EQ(file.ReadString(Section, "Font name", "?"), "Arial");

    s.Font.setUnderline(false);
    // Without underline, the plain style is written as an empty string, which replaces "Bold".
    s.Write(file);
    EXPECT_EQ(file.ReadString(Section, "Font style", "?"), "");
}

TEST(PageSettings, WrittenSettingsReadBackTheSame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("redoxlab.ini");
    PageSettings s;
    s.Orientation = 1;
    s.MarginTop = "1.5";
    s.MarginBottom = "abc"; // the operator's text is kept as typed
    s.MarginLeft = "";
    s.MarginRight = "3e0";
    s.CurveColor = QColor(10, 20, 30);
    s.CurveWidth = 17;
    s.Grid = false;
    // DejaVu Serif and 9 pt differ from the defaults, so a read that fell back to the defaults
    // would fail.
    s.Font = QFont("DejaVu Serif");
    s.Font.setPointSize(9);
    s.Font.setBold(true);
    s.Font.setItalic(true);
    s.FontColor = QColor(200, 0, 100);
    {
        ProfileFile file(path);
        s.Write(file);
        ASSERT_TRUE(file.UpdateFile());
    }
    const ProfileFile file(path);
    // The colour is stored as a decimal integer with red in the low byte: (10, 20, 30) gives
    // 0x1E140A.
    EXPECT_EQ(file.ReadString(Section, "C line color", ""), QString::number(0x1E140A));
    const PageSettings r = PageSettings::Read(file);
    EXPECT_EQ(r.Orientation, 1);
    EXPECT_EQ(r.MarginTop, "1.5");
    EXPECT_EQ(r.MarginBottom, "abc");
    EXPECT_EQ(r.MarginLeft, "");
    EXPECT_EQ(r.MarginRight, "3e0");
    EXPECT_EQ(r.CurveColor, s.CurveColor);
    EXPECT_EQ(r.CurveWidth, 17);
    EXPECT_FALSE(r.Grid);
    EXPECT_EQ(r.Font.family(), "DejaVu Serif");
    EXPECT_EQ(r.Font.pointSize(), 9);
    EXPECT_TRUE(r.Font.bold());
    EXPECT_TRUE(r.Font.italic());
    EXPECT_EQ(r.FontColor, s.FontColor);
}

TEST(PageSettings, ReportSectionsAreKeptOnceChosenAndNeverWrittenBefore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("redoxlab.ini");
    {
        ProfileFile file(path);
        // Default settings choose no sections. Written to a file that never had the key, they must
        // leave it absent (ValueLength −1) rather than create an empty one.
        PageSettings().Write(file);
        EXPECT_EQ(file.ValueLength(Section, "Report sections"), -1)
            << "a settings file that never had sections keeps its keys";
        PageSettings chosen;
        chosen.Sections.Peaks = chosen.Sections.Cell = true;
        chosen.Write(file);
        // Chosen sections are written as a comma list, peaks before cell, and must read back
        // equal.
        EXPECT_EQ(file.ReadString(Section, "Report sections", ""), "peaks,cell");
        EXPECT_EQ(PageSettings::Read(file).Sections, chosen.Sections);
        // Chosen away again, the key says so rather than keeping the old choice.
        PageSettings().Write(file);
        EXPECT_EQ(file.ReadString(Section, "Report sections", "unchanged"), "");
        EXPECT_FALSE(PageSettings::Read(file).Sections.Any());
    }
}
