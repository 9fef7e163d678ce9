/*
 * Checks DataFileBytes and SaveDataFile. The written file must match a stored sample exactly. Odd
 * texts, empty point sets and description lines that look like sections must be written in a form
 * the readers give back unchanged. Point lines must use the display units and digits. A save that
 * fails must report an error and leave an existing file as it was. The last test covers the
 * caption, hint texts and the file suffix chosen for each save filter.
 */
#include "FilesTestSupport.h"

#include "common/NumberText.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <random>
#include <sys/resource.h>

namespace redox {
namespace {

using test::exampleMeasurement;

// Splits written bytes as UTF-8 without going through DecodeText.
QStringList linesOf(const QByteArray &bytes)
{
    return SplitLines(QString::fromUtf8(bytes));
}

TEST(DataFileWrite, WorkedExampleMatchesGoldenFileByteForByte)
{
    EXPECT_EQ(DataFileBytes(exampleMeasurement()), test::readBytes(test::fixturePath("example.rxd")));
}

TEST(DataFileWrite, EmptyDataSetAndOddTextsAreWrittenAsTheyStand)
{
    SavedMeasurement m = exampleMeasurement();
    // With PointCount 0, nothing follows the "[Data]" line.
    m.PointCount = 0; // the point store still holds slots: none of them is written
    m.Description.clear();
    m.RunStartText.clear();
    // -1 is written as "1", the same as selecting the second item.
    m.Parameters.StartDirection = -1; // nothing selected counts as the second item
    m.Parameters.CurrUnitBox.clear();
    // Setup texts are written exactly as typed, blanks and exponent included.
    m.Parameters.SweepEdit = QStringLiteral(" 1e2 ");

    const QByteArray bytes = DataFileBytes(m);
    EXPECT_TRUE(bytes.endsWith("[Info]\r\n[Data]\r\n"));
    const QStringList lines = linesOf(bytes);
    EXPECT_TRUE(lines.contains(QStringLiteral("Date time=")));
    EXPECT_TRUE(lines.contains(QStringLiteral("C units=")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Start direction=1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Sweep speed= 1e2 ")));
}

TEST(DataFileWrite, PointLinesUseTheDisplayUnitsAndDigits)
{
    struct Case {
        DataPoint point;
        double unitFactor;
        int potentialDigits, currentDigits;
        const char *line;
    };
    // The potential is written in mV with PotentialDigits decimals. The current is divided by the
    // unit factor and written with CurrentDigits + 2 decimals. For example, 1.23456 V is 1234.56
    // mV, which rounds to "1235" with 0 decimals, and 1.5e-6 A divided by 1e-6 with 3 + 2 decimals
    // gives "1.50000".
    const std::vector<Case> cases = {
        {{0.0, 12.35e-9}, 1e-9, 1, 0, "0.0\t12.35"},
        // Negative values that round to zero keep their sign.
        {{-0.00001, -1e-13}, 1e-9, 1, 0, "-0.0\t-0.00"},
        // No decimals means no point at all.
        {{1.23456, 1.5e-6}, 1e-6, 0, 3, "1235\t1.50000"},
        {{-0.5, -2.5e-3}, 1e-3, 2, 1, "-500.00\t-2.500"},
        // Never an exponent, however large.
        {{1000.0, 123456789.0}, 1.0, 0, 0, "1000000\t123456789.00"},
    };
    for (const Case &c : cases) {
        const std::vector<DataPoint> store = {c.point, {}};
        SavedMeasurement m = exampleMeasurement();
        m.Points = store;
        m.PointCount = 1;
        m.CurrentUnitFactor = c.unitFactor;
        m.PotentialDigits = c.potentialDigits;
        m.CurrentDigits = c.currentDigits;
        const QStringList lines = linesOf(DataFileBytes(m));
        const qsizetype data = lines.indexOf(QStringLiteral("[Data]"));
        // The "[Data]" line must be followed by exactly two lines, and the first of them is the
        // point under test.
        ASSERT_EQ(lines.size(), data + 3) << c.line;
        EXPECT_EQ(lines[data + 1], QLatin1String(c.line));
    }
}

// What a save and a load keep: the texts unchanged, the points to the printed
// decimals, and a second save gives the same bytes.
TEST(DataFileWrite, RoundTripKeepsTextsAndPointsToThePrintedDecimals)
{
    // A fixed seed gives the same 501 points on every run. Slot 500 is the uncounted last line.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> potential(-2.0, 2.0);
    std::uniform_real_distribution<double> current(-80e-6, 80e-6);
    std::vector<DataPoint> store(501);
    for (DataPoint &p : store)
        p = {potential(random), current(random)};

    struct Digits {
        int potential, current;
        double unitFactor;
    };
    for (const Digits d : std::vector<Digits>{{0, 0, 1e-6}, {1, 2, 1e-6}, {3, 4, 1e-9}}) {
        SavedMeasurement m = exampleMeasurement();
        m.Parameters.CurrUnitBox = d.unitFactor == 1e-6 ? QStringLiteral("uA") : QStringLiteral("nA");
        m.Parameters.StartDirection = 1;
        // A non-ASCII line, an empty line and a line containing "=" must all stay in the
        // description.
        m.Description = {QStringLiteral("Fe(CN)6 3-/4-, 25 \u00b0C, 10 \u00b5M"), QString(),
                         QStringLiteral("second = line")};
        m.Points = store;
        m.PointCount = 500;
        m.CurrentUnitFactor = d.unitFactor;
        m.PotentialDigits = d.potential;
        m.CurrentDigits = d.current;

        const QByteArray saved = DataFileBytes(m);
        const QStringList lines = SplitLines(DecodeText(saved));
        const DataFileSetup setup = ReadDataFileSetup(lines);
        EXPECT_EQ(setup.RunStartText, m.RunStartText);
        EXPECT_EQ(setup.CurrUnitBox, m.Parameters.CurrUnitBox);
        EXPECT_EQ(setup.PotMinEdit, m.Parameters.PotMinEdit);
        EXPECT_EQ(setup.StartDirection, 1);
        EXPECT_EQ(setup.CyclesEdit, m.Parameters.CyclesEdit);
        EXPECT_EQ(ReadDataFileDescription(lines), m.Description);

        const DataFilePoints loaded = ReadDataFilePoints(lines, d.unitFactor);
        ASSERT_EQ(loaded.PointCount, 500);
        // A tolerance of half a unit of the last printed decimal, plus a tiny margin for binary
        // rounding. For digits (1, 2, 1e-6), that is 0.05 mV = 5e-5 V for the potential and 0.5e-4
        // of 1e-6 A = 5e-11 A for the current.
        const double potentialTolerance = 0.5 * std::pow(10.0, -d.potential) / 1000 * 1.000001;
        const double currentTolerance =
            0.5 * std::pow(10.0, -(d.current + 2)) * d.unitFactor * 1.000001;
        // Runs to 500 inclusive, so the slot after PointCount is checked too.
        for (int i = 0; i <= 500; ++i) {
            EXPECT_NEAR(loaded.Points[i].Potential, store[i].Potential, potentialTolerance) << i;
            EXPECT_NEAR(loaded.Points[i].Current, store[i].Current, currentTolerance) << i;
        }

        SavedMeasurement again = m;
        again.Points = loaded.Points;
        // Saving the points that were read back must give the same bytes again, so the printed
        // values stay fixed through a read.
        EXPECT_EQ(DataFileBytes(again), saved);
    }
}

TEST(DataFileWrite, EveryDescriptionComesBackAfterSaveAndOpen)
{
    const auto line = [](const char *text) { return QString::fromUtf8(text); };
    // Covers section lines, lines already holding backslashes, near misses (trailing blank, lower
    // case, a bracket inside the text), non-ASCII text, empty lines and no description at all.
    const std::vector<QStringList> descriptions = {
        {line("[Data]")},
        {line("before"), line("[Data]"), line("after")},
        {line("[Setup]"), line("[Info]")},
        {line("\\[Data]"), line("\\\\[Info]"), line("\\")},
        {line("[Data] "), line("[data]"), line("K3[Fe(CN)6]"), line("\\[Data")},
        {line("caf\xC3\xA9 25 \xC2\xB0" "C"), line("")},
        {line(""), line("")},
        {},
    };
    for (const QStringList &description : descriptions) {
        SavedMeasurement m = exampleMeasurement();
        m.Description = description;
        const QStringList lines = SplitLines(DecodeText(DataFileBytes(m)));
        const QString shown = description.join(u'|');
        EXPECT_EQ(ReadDataFileDescription(lines), description) << shown.toStdString();
        // Whatever the description holds, the setup and points around it must be read unchanged.
        EXPECT_EQ(ReadDataFileSetup(lines).CyclesEdit, QStringLiteral("1")) << shown.toStdString();
        const DataFilePoints points = ReadDataFilePoints(lines, 1e-9);
        ASSERT_EQ(points.PointCount, 2) << shown.toStdString();
        EXPECT_DOUBLE_EQ(points.Points[0].Current, 12.35e-9) << shown.toStdString();
    }
}

TEST(DataFileWrite, SectionLineInTheDescriptionIsWrittenWithABackslash)
{
    SavedMeasurement m = exampleMeasurement();
    m.Description = {QStringLiteral("[Data]"), QStringLiteral("\\[Info]"),
                     QStringLiteral("K3[Fe(CN)6]")};
    // "[Data]" is written as "\[Data]" and "\[Info]" gains one more backslash, so the reader can
    // strip one backslash again; a bracket inside a line is left untouched.
    EXPECT_TRUE(DataFileBytes(m).contains("[Info]\r\n\\[Data]\r\n\\\\[Info]\r\nK3[Fe(CN)6]\r\n"
                                          "[Data]\r\n"));
}

// A file with "-0.0" (a tiny negative value) and an escaped description
// line, opened and saved unchanged.
TEST(DataFileWrite, OpeningAndSavingUnchangedGivesTheSameBytes)
{
    const QByteArray original = test::readBytes(test::fixturePath("open_save_same_bytes.rxd"));
    const QStringList lines = test::fixtureLines("open_save_same_bytes.rxd");
    const DataFilePoints points = ReadDataFilePoints(lines, 1e-9);
    // Slot 1 holds negative zero in both columns, and its sign must survive reading so that the
    // file is written back as "-0.0".
    EXPECT_TRUE(std::signbit(points.Points[1].Potential));
    EXPECT_TRUE(std::signbit(points.Points[1].Current));

    SavedMeasurement m = exampleMeasurement();
    m.Description = ReadDataFileDescription(lines);
    // Reading removes one escaping backslash from each escaped line.
    EXPECT_EQ(m.Description, QStringList({QStringLiteral("[Data]"), QStringLiteral("\\[Setup]"),
                                          QStringLiteral("Ferrocene 1 mM")}));
    m.Points = points.Points;
    m.PointCount = points.PointCount;
    EXPECT_EQ(DataFileBytes(m), original);
}

TEST(DataFileSave, SaveIntoAFolderThatIsAFileReportsTheError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file takes the place of the folder named in the target path, so the save cannot
    // create its file there.
    QFile blocker(dir.filePath(QStringLiteral("notafolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const QString target = dir.filePath(QStringLiteral("notafolder/run.rxd"));
    QString error;
    EXPECT_FALSE(SaveDataFile(target, exampleMeasurement(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

// The tests run as root, for whom permissions are no obstacle; a file size
// limit makes the write itself fail part of the way through.
class FileSizeLimit
{
public:
    // Lowers the soft file size limit and ignores SIGXFSZ, so a write past the limit fails with an
    // error instead of ending the process; the destructor puts both back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limit is read first so the destructor can restore it, hard limit included.
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(DataFileSave, SaveThatFailsHalfWayLeavesThePreviousFileIntact)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("run.rxd"));
    QString error;
    ASSERT_TRUE(SaveDataFile(target, exampleMeasurement(), &error)) << error.toStdString();
    const QByteArray previous = test::readBytes(target);

    // 20001 slots with 20000 counted give more than 64 KiB, as the next assertion checks, so the
    // limit is reached in the middle of the write.
    std::vector<DataPoint> big(20001, DataPoint{0.123, 4.5e-9});
    SavedMeasurement m = exampleMeasurement();
    m.Points = big;
    m.PointCount = 20000;
    ASSERT_GT(DataFileBytes(m).size(), 64 * 1024);
    {
        // Scoped so that the limit is lifted before the file is read back.
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(SaveDataFile(target, m, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readBytes(target), previous);
    // Hidden files are listed too, so no partly written file may be left beside run.rxd.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("run.rxd")});
}

TEST(DataFileNames, CaptionHintsAndDefaultSuffix)
{
    EXPECT_EQ(DataFileCaption(QStringLiteral("/home/lab/2016/ferrocene.rxd")),
              QStringLiteral("Cyclic voltammetry [ferrocene.rxd]"));
    EXPECT_EQ(RunStartHint(QStringLiteral("03.02.2016 14:05:09")),
              QStringLiteral("Start of measurement: 03.02.2016 14:05:09"));
    EXPECT_EQ(RunTimeLabel(QString()), QStringLiteral("Run time: "));
    EXPECT_EQ(DataSaveFilters().at(kTextExportFilter), QStringLiteral("Text Files (*.txt)"));

    struct Case {
        const char *typed;
        int filter;
        const char *saved;
    };
    // The filter's suffix is added only when the typed name has none. A dot in a folder name, as
    // in "/data.v2", does not count as a suffix.
    for (const Case &c : std::vector<Case>{{"/data/run", 0, "/data/run.rxd"},
                                           {"/data/run", kTextExportFilter, "/data/run.txt"},
                                           {"/data/run.dat", 0, "/data/run.dat"},
                                           {"/data.v2/run", 0, "/data.v2/run.rxd"}})
        EXPECT_EQ(SavePathForFilter(QLatin1String(c.typed), c.filter), QLatin1String(c.saved));
}

} // namespace
} // namespace redox
