/*
 * Checks that command-line outputs fail loudly and leave existing files alone. A write to standard
 * output that cannot land must exit 1 with the cause on standard error; the targets tried are a
 * full device, a closed stream, and a disk that fills. An output path that reaches the input data
 * file or the settings file by any spelling is refused even with --force. A report too big for the
 * disk keeps the earlier PDF and leaves no stray file. A report built in process carries the
 * file's flag line and scale-label choice. The fixture gives each test a temporary directory and
 * writes a settings file into it.
 */
#include "app/cli/OpenedMeasurement.h"
#include "app/cli/ReportPdf.h"
#include "cli/program_process.h"
#include "common/FileBytes.h"
#include "common/ProfileFile.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace
{

using redox::test::Outcome;
using redox::test::Program;
using redox::test::ProgramWithoutStandardOutput;
using redox::test::readAll;
using redox::test::SmallDisk;
using redox::test::writeRaw;

const QString kThreePoints = QStringLiteral(REDOX_FIXTURES "/three_points.rxd");

// A measurement of `points` points: its text export is about 14 bytes a point.
QByteArray DataFile(int points, const QByteArray &flags = {})
{
    QByteArray bytes = "[Setup]\r\nC min=-100\r\nC max=100\r\nC units=uA\r\nP min=-100\r\n"
                       "P max=1000\r\nSweep speed=100\r\nPotential step=1\r\n";
    // The [Flags] section goes between [Setup] and [Info], and only when flags are given.
    if (!flags.isEmpty())
        bytes += "[Flags]\r\n" + flags;
    bytes += "[Info]\r\nmeasured\r\n[Data]\r\n";
    for (int i = 0; i <= points; ++i)
        bytes += QByteArray::number(i % 1000) + ".0\t" + QByteArray::number(i % 37) + ".0000\r\n";
    return bytes;
}

class CommandLineOutput : public ::testing::Test
{
  protected:
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // Defaults to a bare [Setup] section. EXPECT rather than ASSERT lets the test go on and fail
    // later where the file is needed.
    QString Settings(const QByteArray &text = "[Setup]\r\n")
    {
        const QString path = Path("redoxlab.ini");
        EXPECT_TRUE(writeRaw(path, text));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CommandLineOutput, StandardOutputThatDoesNotArriveFailsTheCommand)
{
    const QString big = Path("big.rxd");
    // At about 14 bytes a point, 3000 points export to roughly 42 KB. That is more than the 20 KiB
    // left free on the small disk below.
    EXPECT_TRUE(writeRaw(big, DataFile(3000)));
    const QString settings = Settings();
    const struct {
        const char *what;
        QStringList args;
    } commands[] = {
        {"help", {"--help"}},
        {"tsv export", {"--export", big, "--settings", settings}},
        {"csv export", {"--export", kThreePoints, "--format", "csv", "--settings", settings}},
    };
    for (const auto &c : commands) {
        // Every write to /dev/full fails with "No space left on device", so the program must
        // notice the failed write itself.
        const Outcome full = Program(
            c.args, [](QProcess &p) { p.setStandardOutputFile(QStringLiteral("/dev/full")); });
        EXPECT_EQ(full.exitCode, 1) << c.what << " to /dev/full";
        EXPECT_TRUE(full.err.contains(QStringLiteral("standard output: No space left on device")))
            << c.what << ": " << full.err.toStdString();

        const Outcome closed = ProgramWithoutStandardOutput(c.args);
        EXPECT_EQ(closed.exitCode, 1) << c.what << " to a closed stream";
        EXPECT_TRUE(closed.err.contains(QStringLiteral("standard output")))
            << c.what << ": " << closed.err.toStdString();

        // The same commands with somewhere to write still succeed.
        const Outcome fine = Program(c.args);
        EXPECT_EQ(fine.exitCode, 0) << c.what << ": " << fine.err.toStdString();
    }

    // A file on a disk that fills up half way through the export.
    SmallDisk disk;
    // The skip comes after the standard-output checks, so those still run without root.
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    ASSERT_TRUE(disk.leaveFree(20 * 1024));
    const QString out = disk.filePath("export.txt");
    const Outcome filling =
        Program({QStringLiteral("--export"), big, QStringLiteral("--settings"), settings},
                [&](QProcess &p) { p.setStandardOutputFile(out); });
    EXPECT_EQ(filling.exitCode, 1);
    EXPECT_TRUE(filling.err.contains(QStringLiteral("No space left on device")))
        << filling.err.toStdString();
    // The file cannot grow past the 20 KiB left free, which is well under half the big data file.
    EXPECT_LT(QFileInfo(out).size(), readAll(big).size() / 2);
}

TEST_F(CommandLineOutput, AnOutputThatIsTheInputIsRefusedEvenWithForce)
{
    const QString data = Path("x.rxd");
    const QByteArray original = readAll(kThreePoints);
    EXPECT_TRUE(writeRaw(data, original));
    // A symlink, a symlink to that symlink, a hard link and a path through sub/.. all reach x.rxd.
    // The hard link shares the file but none of its path, so comparing resolved paths alone would
    // not catch it.
    ASSERT_TRUE(QFile::link(data, Path("link.rxd")));
    ASSERT_TRUE(QFile::link(Path("link.rxd"), Path("link2.rxd")));
    ASSERT_EQ(::link(QFile::encodeName(data).constData(),
                     QFile::encodeName(Path("hard.rxd")).constData()),
              0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString settings = Settings();
    const QByteArray settingsBytes = readAll(settings);
    const QStringList sameFile = {data, Path("sub/../x.rxd"), Path("link.rxd"), Path("link2.rxd"),
                                  Path("hard.rxd")};
    for (const QString &out : sameFile) {
        for (const char *mode : {"--export", "--report"}) {
            const Outcome o =
                Program({QLatin1String(mode), data, QStringLiteral("-o"), out,
                         QStringLiteral("--force"), QStringLiteral("--settings"), settings});
            EXPECT_EQ(o.exitCode, 1) << mode << " -o " << out.toStdString();
            EXPECT_TRUE(o.err.contains(QStringLiteral("is the data file being read")))
                << o.err.toStdString();
            // The input's bytes are checked after each attempt, not only at the end.
            EXPECT_EQ(readAll(data), original) << mode << " -o " << out.toStdString();
        }
    }
    // The symlink must still be a symlink, not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(Path("link.rxd")).isSymLink());

    // Nor does a simulation replace the settings it runs from.
    const Outcome simulated =
        Program({QStringLiteral("--simulate"), QStringLiteral("-o"), settings,
                 QStringLiteral("--force"), QStringLiteral("--settings"), settings});
    EXPECT_EQ(simulated.exitCode, 1);
    EXPECT_TRUE(simulated.err.contains(QStringLiteral("is the settings file being read")))
        << simulated.err.toStdString();
    EXPECT_EQ(readAll(settings), settingsBytes);
}

TEST_F(CommandLineOutput, AReportThatDoesNotFitOnTheDiskFailsAndKeepsTheEarlierReport)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const QString settings = Settings();
    const QString report = disk.filePath("r.pdf");
    const QStringList args{QStringLiteral("--report"),
                           kThreePoints,
                           QStringLiteral("-o"),
                           report,
                           QStringLiteral("--force"),
                           QStringLiteral("--settings"),
                           settings};
    // The first run must succeed and leave a complete PDF, with its header and %%EOF trailer, for
    // the failing runs to preserve.
    const Outcome good = Program(args);
    ASSERT_EQ(good.exitCode, 0) << good.err.toStdString();
    const QByteArray earlier = readAll(report);
    ASSERT_TRUE(earlier.startsWith("%PDF-"));
    ASSERT_TRUE(earlier.trimmed().endsWith("%%EOF"));

    for (const qint64 free : {qint64(0), qint64(8 * 1024)}) {
        // On the first pass no filler exists yet, so the failed remove is allowed when free is 0.
        // The second pass removes that filler before leaving 8 KiB free.
        ASSERT_TRUE(QFile::remove(disk.filePath("filler")) || free == 0);
        ASSERT_TRUE(disk.leaveFree(free)) << free;
        const Outcome o = Program(args);
        EXPECT_EQ(o.exitCode, 1) << free << " bytes free";
        EXPECT_TRUE(o.err.contains(QStringLiteral("No space left on device")))
            << o.err.toStdString();
        EXPECT_EQ(readAll(report), earlier) << free << " bytes free";
        // Hidden files are listed too, so a leftover temporary file from the failed write would
        // show here.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("filler"), QStringLiteral("r.pdf")}));
    }
}

// File > Print prints the flagged points' line and, as the View menu has it,
// the scale labels; the command line's report is the same page.
TEST_F(CommandLineOutput, TheReportOfAFileCarriesItsFlagsAndTheScaleLabelChoice)
{
    const QString flagged = Path("flagged.rxd");
    // Clipped covers points 0 to 3 and 7, which is five points; that is the "5 clipped" expected
    // below.
    EXPECT_TRUE(writeRaw(flagged, DataFile(20, "Clipped=0-3,7\r\nLate=9\r\nMost late=12.5\r\n")));
    const QString plain = Path("plain.rxd");
    EXPECT_TRUE(writeRaw(plain, DataFile(20)));
    const struct {
        const char *what;
        QString file;
        QByteArray settings;
        QString flagLine;
        bool scaleLabels;
    } cases[] = {
        {"flagged, labels by default", flagged, "[Setup]\r\n",
         QStringLiteral("Flagged points: 5 clipped, 1 late"), true},
        {"no flags, labels off", plain, "[Setup]\r\n[Graph view]\r\nScale labels=0\r\n", QString(),
         false},
    };
    for (const auto &c : cases) {
        const QString ini = Settings(c.settings);
        const redox::ProfileFile settings(ini);
        QString error;
        const auto opened =
            redox::cli::OpenMeasurement(c.file, redox::ReadMainSettings(settings), &error);
        ASSERT_TRUE(opened) << error.toStdString();
        // The report is built in this process from the same settings file the measurement was
        // opened with.
        const redox::ReportData report = redox::cli::ReportOfFile(c.file, *opened, settings);
        EXPECT_EQ(report.FlagLine, c.flagLine) << c.what;
        EXPECT_EQ(report.ScaleLabels, c.scaleLabels) << c.what;
        EXPECT_EQ(report.Points.size(), 20u) << c.what;
    }
}

} // namespace
