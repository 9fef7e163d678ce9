/*
 * Checks the three data-file readers on split lines. ReadDataFileSetup takes key=value texts,
 * ReadDataFileDescription takes the description lines, and ReadDataFilePoints takes the
 * tab-separated point lines after "[Data]". In those point lines the potential is in mV and
 * becomes volts, and the current is multiplied by a unit factor. The load helper runs all three on
 * one fixture. The point store holds one more line than PointCount counts, and its size grows in
 * whole hundreds.
 */
#include "FilesTestSupport.h"
#include "files/DataFileOpen.h"

namespace redox {
namespace {

using test::fixtureLines;

// The results of the three readers for one fixture.
struct Loaded {
    DataFileSetup setup;
    QStringList description;
    DataFilePoints points;
};

// unitFactor multiplies every read current; the default 1e-9 fits files written in nA.
Loaded load(const char *fixture, double unitFactor = 1e-9)
{
    const QStringList lines = fixtureLines(fixture);
    return {ReadDataFileSetup(lines), ReadDataFileDescription(lines),
            ReadDataFilePoints(lines, unitFactor)};
}

// The first PointCount points, plus extra slots after them; extra 1 brings in the line that
// PointCount leaves uncounted.
std::vector<DataPoint> completePoints(const DataFilePoints &p, int extra = 0)
{
    return {p.Points.begin(), p.Points.begin() + p.PointCount + extra};
}

// The tolerances of 1e-15 V and 1e-21 A lie well below one printed digit at nA scale, so the match
// is exact in effect.
MATCHER_P2(PointIs, potential, current, "")
{
    return std::abs(arg.Potential - potential) < 1e-15 && std::abs(arg.Current - current) < 1e-21;
}

TEST(DataFileRead, WorkedExampleLoadsItsParametersDescriptionAndCompletePoints)
{
    const Loaded f = load("example.rxd");
    EXPECT_EQ(f.setup.RunStartText, QStringLiteral("03.02.2016 14:05:09"));
    EXPECT_EQ(f.setup.CurrMinEdit, QStringLiteral("-10000"));
    EXPECT_EQ(f.setup.CurrUnitBox, QStringLiteral("nA"));
    EXPECT_EQ(f.setup.DampingBox, QStringLiteral("%"));
    EXPECT_EQ(f.setup.PotMaxEdit, QStringLiteral("1000"));
    EXPECT_EQ(f.setup.StartDirection, 0);
    EXPECT_EQ(f.setup.SweepEdit, QStringLiteral("100"));
    EXPECT_EQ(f.setup.CyclesEdit, QStringLiteral("1"));
    EXPECT_EQ(f.description,
              QStringList({QStringLiteral("Ferrocene 1 mM"), QStringLiteral("Pt disc electrode")}));
    // Three point lines: two complete points, the third stays in the slot after them.
    ASSERT_EQ(f.points.PointCount, 2);
    // Three lines fit in the first hundred slots.
    EXPECT_EQ(f.points.Points.size(), 100u);
    EXPECT_THAT(completePoints(f.points, 1),
                testing::ElementsAre(PointIs(0.0, 12.35e-9), PointIs(-0.001, 11.98e-9),
                                     PointIs(-0.002, 0.0)));
}

// Each key is matched wherever it stands in a line. When a key occurs twice, the later line's
// value is kept. Setup reading stops after the first line that holds a bracket, so keys after it
// stay unset.
TEST(DataFileRead, KeysAreFoundAnywhereInALineUntilTheFirstBracket)
{
    const Loaded f = load("keys_mid_line.rxd");
    EXPECT_EQ(f.setup.RunStartText, QStringLiteral("01.01.2020 08:00:00"));
    EXPECT_EQ(f.setup.PotMinEdit, QStringLiteral("-250"));   // "note: P min=-250"
    EXPECT_EQ(f.setup.SweepEdit, QStringLiteral("75"));      // the later line wins
    EXPECT_EQ(f.setup.StartDirection, 1);                     // "Start direction=10"
    EXPECT_EQ(f.setup.CurrUnitBox, QStringLiteral("uA"));
    EXPECT_EQ(f.setup.CurrMaxEdit, QStringLiteral("[5]"));   // processed, then the pass ends
    EXPECT_FALSE(f.setup.PotMaxEdit.has_value());             // after the bracket line
    EXPECT_FALSE(f.setup.CurrMinEdit.has_value());
    EXPECT_FALSE(f.setup.PotStepEdit.has_value());
    EXPECT_EQ(f.description, QStringList{QStringLiteral("sample")});
    EXPECT_EQ(f.points.PointCount, 1);
}

// A direction value that is neither 0 nor 1 leaves StartDirection as an empty optional rather than
// a default.
TEST(DataFileRead, StartDirectionOtherThanZeroOrOneLeavesTheSelection)
{
    const Loaded f = load("start_direction_other.rxd");
    EXPECT_FALSE(f.setup.StartDirection.has_value());
    EXPECT_EQ(f.setup.DampingBox, QStringLiteral("ms"));
    EXPECT_TRUE(f.description.isEmpty());
    EXPECT_EQ(f.points.PointCount, 0);
}

TEST(DataFileRead, FileWithoutSetupChangesNoParameterButLoadsTheRest)
{
    // Read with a unit factor of 1e-6, so a current of 1 in the file becomes 1e-6 A.
    const Loaded f = load("no_setup_section.rxd", 1e-6);
    // Without a setup section, every setup field stays an empty optional.
    EXPECT_FALSE(f.setup.RunStartText || f.setup.CurrMinEdit || f.setup.CurrMaxEdit ||
                 f.setup.CurrUnitBox || f.setup.DampingEdit || f.setup.DampingBox ||
                 f.setup.PotStartEdit || f.setup.PotEndEdit || f.setup.PotMinEdit ||
                 f.setup.PotMaxEdit || f.setup.StartDirection || f.setup.SweepEdit ||
                 f.setup.PotStepEdit || f.setup.CyclesEdit);
    EXPECT_EQ(f.description, QStringList{QStringLiteral("no setup here")});
    EXPECT_THAT(completePoints(f.points),
                testing::ElementsAre(PointIs(0.010, 1e-6), PointIs(0.020, 2e-6)));
}

TEST(DataFileRead, SinglePointLineIsAnEmptyDataSet)
{
    // One line gives PointCount 0, yet that point is still stored in slot 0.
    const Loaded f = load("single_point_line.rxd");
    EXPECT_EQ(f.points.PointCount, 0);
    EXPECT_THAT(f.points.Points[0], PointIs(0.005, 7e-9));
}

TEST(DataFileRead, LineWithoutTabIsCurrentAtZeroPotential)
{
    // The empty line between the points is no point of its own.
    const Loaded f = load("point_without_tab.rxd", 1e-3);
    // With factor 1e-3, the line "12.5" without a tab becomes the point (0 V, 12.5e-3 A).
    ASSERT_EQ(f.points.PointCount, 2);
    EXPECT_THAT(completePoints(f.points, 1),
                testing::ElementsAre(PointIs(0.0015, 2.5e-3), PointIs(0.0, 12.5e-3),
                                     PointIs(0.0, 0.0)));
}

TEST(DataFileRead, Windows1252FileKeepsItsSigns)
{
    const Loaded f = load("windows1252.rxd");
    // The bytes are decoded as Windows-1252, so the micro and degree signs come through as the
    // right characters.
    EXPECT_EQ(f.setup.CurrUnitBox, QStringLiteral("\u00b5A")); // no unit item is equal to it
    EXPECT_EQ(f.description, QStringList{QStringLiteral("Ferrocene 1 mM, 25 \u00b0C")});
    EXPECT_EQ(f.points.PointCount, 1);
}

// Files from other editors: LF only, or no line end after the last line.
TEST(DataFileRead, LineEndsOtherThanCrLfReadTheSame)
{
    // Both files must read like the CR LF original: same key, one description line, and the same
    // three point lines.
    for (const char *name : {"lf_line_ends.rxd", "no_final_line_end.rxd"}) {
        const Loaded f = load(name);
        EXPECT_EQ(f.setup.PotMaxEdit, QStringLiteral("800")) << name;
        EXPECT_EQ(f.description.size(), 1) << name;
        ASSERT_EQ(f.points.PointCount, 2) << name;
        EXPECT_THAT(completePoints(f.points, 1),
                    testing::ElementsAre(PointIs(0.001, 2e-9), PointIs(0.002, 4e-9),
                                         PointIs(0.003, 0.0)))
            << name;
    }
}

TEST(DataFileRead, DescriptionLineWithBracketSurvivesSaveAndLoad)
{
    const Loaded f = load("bracket_description.rxd");
    EXPECT_EQ(f.description, QStringList({QStringLiteral("K3[Fe(CN)6] 1 mM in 0.1 M KCl"),
                                          QStringLiteral("[working] electrode: Pt")}));
    EXPECT_EQ(f.points.PointCount, 2);

    // Writing the bracketed description and reading it back must give it unchanged, and must leave
    // the points intact.
    SavedMeasurement m = test::exampleMeasurement();
    m.Description = f.description;
    const QStringList saved = SplitLines(DecodeText(DataFileBytes(m)));
    EXPECT_EQ(ReadDataFileDescription(saved), f.description);
    EXPECT_EQ(ReadDataFilePoints(saved, 1e-9).PointCount, 2);
}

TEST(DataFileRead, HandMadeFileWithTheDescriptionFirstKeepsTheSetupOutOfIt)
{
    // The description comes before the setup here, yet the setup keys are still read and none of
    // their lines end up in the description.
    const Loaded f = load("info_before_setup.rxd");
    EXPECT_EQ(f.description, QStringList({QStringLiteral("Hand-made: description first"),
                                          QStringLiteral("K3[Fe(CN)6] 1 mM")}));
    EXPECT_EQ(f.setup.CurrMinEdit, QStringLiteral("-10000"));
    EXPECT_EQ(f.setup.CyclesEdit, QStringLiteral("1"));
    EXPECT_EQ(f.points.PointCount, 2);
}

// Files of earlier versions wrote description lines unchanged; only "[Data]"
// ever ended their description, so other section lines stay text.
TEST(DataFileRead, SectionLinesInTheDescriptionOfEarlierFilesReadAsBefore)
{
    // Here the first "[Info]" opens the description. The later "[Setup]", "[Info]" and the
    // backslash line are kept as text, and only the exact line "[Data]" ends it. Two point lines
    // give PointCount 1.
    const QStringList lines = {QStringLiteral("[Setup]"), QStringLiteral("C min=-5"),
                               QStringLiteral("[Info]"),  QStringLiteral("[Setup]"),
                               QStringLiteral("[Info]"),  QStringLiteral("a\\b [Data]"),
                               QStringLiteral("[Data]"),  QStringLiteral("1\t2"),
                               QStringLiteral("3\t4")};
    EXPECT_EQ(ReadDataFileDescription(lines),
              QStringList({QStringLiteral("[Setup]"), QStringLiteral("[Info]"),
                           QStringLiteral("a\\b [Data]")}));
    EXPECT_EQ(ReadDataFileSetup(lines).CurrMinEdit, QStringLiteral("-5"));
    EXPECT_EQ(ReadDataFilePoints(lines, 1.0).PointCount, 1);
}

TEST(DataFileRead, DescriptionAtTheEndOfTheFileKeepsItsLastLine)
{
    // With no "[Data]" line the description runs to the end of the file, keeping the last line,
    // and there are no points.
    const Loaded f = load("description_at_end.rxd");
    EXPECT_EQ(f.setup.CurrMinEdit, QStringLiteral("-5"));
    EXPECT_EQ(f.description, QStringList({QStringLiteral("first line"),
                                          QStringLiteral("last line of the file")}));
    EXPECT_EQ(f.points.PointCount, 0);
}

TEST(DataFileRead, PointStoreGrowsInHundreds)
{
    struct Case {
        int lines;
        int pointCount;
        std::size_t storeSize;
    };
    // N lines give PointCount N-1 (0 for none) and a store of floor(N/100)*100 + 100 slots: 99
    // lines give 100 slots, 100 lines give 200, and 250 lines give 300.
    for (const Case &c : std::vector<Case>{{0, 0, 100}, {1, 0, 100}, {99, 98, 100},
                                           {100, 99, 200}, {250, 249, 300}}) {
        QStringList lines{QStringLiteral("[Data]")};
        for (int i = 0; i < c.lines; ++i)
            lines << QStringLiteral("%1\t%2").arg(i).arg(-i);
        const DataFilePoints p = ReadDataFilePoints(lines, 1.0);
        EXPECT_EQ(p.PointCount, c.pointCount) << c.lines;
        EXPECT_EQ(p.Points.size(), c.storeSize) << c.lines;
        if (c.lines > 0) {
            // Line i holds i mV and -i, so the last line reads (N-1)/1000 V and 1-N.
            EXPECT_THAT(p.Points[c.lines - 1], PointIs((c.lines - 1) / 1000.0, 1.0 - c.lines));
        }
    }
}

TEST(DataFileRead, MalformedNumbersReadAsZero)
{
    // A text that is not a number reads as zero, and so does a lone tab. Blanks before a number
    // and exponents are accepted: -2.5e1 mV becomes -0.025 V and 1E-3 stays 0.001. The last line
    // is the uncounted slot.
    const QStringList lines{QStringLiteral("[Data]"), QStringLiteral("abc\txyz"),
                            QStringLiteral("\t"), QStringLiteral("  -2.5e1\t 1E-3"),
                            QStringLiteral("0\t0")};
    const DataFilePoints p = ReadDataFilePoints(lines, 1.0);
    EXPECT_THAT(completePoints(p),
                testing::ElementsAre(PointIs(0.0, 0.0), PointIs(0.0, 0.0),
                                     PointIs(-0.025, 0.001)));
}

// Line ends of other systems and editors: the same file reads the same
// whether its lines end in CR LF, LF, LF CR or CR alone.
TEST(DataFileRead, EveryLineEndConventionReadsTheSame)
{
    // The empty line in the description must come back as an empty string, not be dropped as a
    // line end.
    const QByteArrayList lines = {"[Setup]", "C units=uA", "P max=800", "[Info]",
                                  "first line",  "",          "third line", "[Data]",
                                  "-100.0\t1.500", "-99.0\t-2.250", "-98.0\t0.000"};
    // LF CR and CR alone would each split wrongly if ends were cut only at LF, so all four
    // conventions are tried on the same lines.
    for (const char *end : {"\r\n", "\n", "\n\r", "\r"}) {
        const QByteArray bytes = lines.join(end) + end;
        EXPECT_EQ(NotADataFileReason(bytes), std::nullopt) << QByteArray(end).toHex().constData();
        // These overloads take the raw bytes and do the splitting themselves.
        const DataFileSetup setup = ::redox::ReadDataFileSetup(bytes);
        EXPECT_EQ(setup.CurrUnitBox, QStringLiteral("uA"));
        EXPECT_EQ(setup.PotMaxEdit, QStringLiteral("800"));
        EXPECT_EQ(::redox::ReadDataFileDescription(bytes),
                  QStringList({QStringLiteral("first line"), QString(),
                               QStringLiteral("third line")}))
            << QByteArray(end).toHex().constData();
        const DataFilePoints p = ::redox::ReadDataFilePoints(bytes, 1e-6);
        ASSERT_EQ(p.PointCount, 2) << QByteArray(end).toHex().constData();
        EXPECT_THAT(completePoints(p, 1),
                    testing::ElementsAre(PointIs(-0.1, 1.5e-6), PointIs(-0.099, -2.25e-6),
                                         PointIs(-0.098, 0.0)))
            << QByteArray(end).toHex().constData();
    }
}

} // namespace
} // namespace redox
