/*
 * Runs the built program as a separate process through Program and checks its exit code, standard
 * output, standard error and the files it leaves behind, across the export, report, simulate and
 * fit modes. The fixture gives every test a fresh temporary folder. Settings puts a nearly empty
 * settings file there and passes it with --settings, and Measured first runs --simulate to make a
 * data file that a later --fit reads. The tables of bad requests share one rule: the run must exit
 * with a positive code, say something on standard error and print nothing on standard output.
 */
#include "cli/program_process.h"
#include "common/FileBytes.h"
#include "files/DataFile.h"
#include "files/DataFileOpen.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using redox::test::Outcome;
using redox::test::Program;
using redox::test::readAll;
using redox::test::writeRaw;

// Read-only input shared by the export, report and fit tests; the CSV and text exports below
// expect exactly three drawn points from it.
const QString kFixture = QStringLiteral(REDOX_FIXTURES "/three_points.rxd");

// Each test gets its own QTemporaryDir, which is removed with the fixture, so files written by one
// test never leak into another.
class CommandLine : public ::testing::Test
{
  protected:
    // Only joins the name to the temporary folder; nothing is created on disk.
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // An empty settings file, so no test reads the settings of the machine.
    QString Settings()
    {
        // The file is written once and then reused, so several calls within one test return the
        // same path with the same content.
        const QString path = Path("redoxlab.ini");
        if (!QFile::exists(path))
            EXPECT_TRUE(writeRaw(path, "[Setup]\r\n"));
        return path;
    }
    // A single sweep from 200 to 600 mV measured on the simulated system over
    // the cell of the [Simulator] lines given.
    QString Measured(const char *name, const QByteArray &sweep, const QByteArray &cell)
    {
        // Rewritten on every call, so the sweep and cell bytes of the latest call win. P start = P
        // end = 200 with P max = 600 makes one cycle up to 600 mV and back. `sweep` must end in
        // "\r\n" because it is joined straight onto the next key.
        const QString ini = Path("measured.ini");
        EXPECT_TRUE(
            writeRaw(ini, "[Setup]\r\nP min=200\r\nP max=600\r\nP start=200\r\nP end=200\r\n" +
                              sweep + "Number of cycles=1\r\n[Simulator]\r\n" + cell));
        const QString file = Path(name);
        // A failed simulation is only recorded here; callers follow with
        // ASSERT_FALSE(HasFailure()) before they use the returned path.
        EXPECT_EQ(Program({QStringLiteral("--simulate"), QStringLiteral("-o"), file,
                           QStringLiteral("--settings"), ini})
                      .exitCode,
                  0);
        return file;
    }
    // Declared after the helpers but built before any test body runs, so Path can use it anywhere
    // in a test.
    QTemporaryDir dir;
};

// Both requests must succeed with the help text naming the export and simulate options, and the
// version line must begin with the program name and a space.
TEST_F(CommandLine, HelpAndVersionAnswerWithoutAWindow)
{
    const Outcome help = Program({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--export FILE.rxd")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("--simulate")));

    const Outcome version = Program({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("redoxlab ")));
}

// Without -o the CSV goes to standard output. Rows end in a bare "\n", and the header carries the
// units as mV, uA and s.
TEST_F(CommandLine, CsvHasTheUnitHeaderAndOneRowPerDrawnPoint)
{
    const Outcome o = Program({QStringLiteral("--export"), kFixture, QStringLiteral("--format"),
                               QStringLiteral("csv"), QStringLiteral("--settings"), Settings()});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    // The fourth data line is the slot after the last point: not drawn. The
    // file's 1 mV steps at 100 mV/s put a point every 10 ms.
    EXPECT_EQ(o.out, QStringLiteral("E/mV,I/uA,t/s\n0.0,1.5000,0.00000\n-1.0,-0.5000,0.01000\n"
                                    "-2.0,2.0000,0.02000\n"));
}

// With -o, standard output stays empty and the text file uses "\r\n" line ends.
TEST_F(CommandLine, TsvIsTheTextExportWrittenToTheOutputFile)
{
    const QString out = Path("out.txt");
    const Outcome o = Program({QStringLiteral("--export"), kFixture, QStringLiteral("-o"), out,
                               QStringLiteral("--settings"), Settings()});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.isEmpty());
    const QStringList lines = QString::fromUtf8(readAll(out)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), QStringLiteral("Cyclic voltammetry"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Ferrocene 1 mM"));
    // The header row is found by searching, so the lines between the title and the table may
    // change without breaking the test; it must come after the first line.
    const qsizetype header = lines.indexOf(QStringLiteral("Point\tPotential\tCurrent\tTime"));
    ASSERT_GT(header, 0);
    // The unit row starts with a tab under the empty Point column. The trailing empty string shows
    // that the file ends with a line break.
    EXPECT_EQ(lines.mid(header + 1),
              QStringList({QStringLiteral("\tmV\tuA\ts"), QStringLiteral("0\t0.00\t1.500\t0.00000"),
                           QStringLiteral("1\t-1.00\t-0.500\t0.01000"),
                           QStringLiteral("2\t-2.00\t2.000\t0.02000"), QString()}));
}

// The same arguments are run twice, and only --force differs between the runs.
TEST_F(CommandLine, AnExistingOutputIsKeptWithoutForce)
{
    const QString out = Path("kept.csv");
    EXPECT_TRUE(writeRaw(out, "earlier work"));
    const QStringList args{
        QStringLiteral("--export"), kFixture, QStringLiteral("--format"),   QStringLiteral("csv"),
        QStringLiteral("-o"),       out,      QStringLiteral("--settings"), Settings()};
    // The refusal must name --force on standard error and leave the earlier bytes untouched.
    const Outcome refused = Program(args);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--force"))) << refused.err.toStdString();
    EXPECT_EQ(readAll(out), QByteArray("earlier work"));

    const Outcome forced = Program(args + QStringList{QStringLiteral("--force")});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    // The forced run replaces the whole file, so it now starts with the CSV header.
    EXPECT_TRUE(readAll(out).startsWith("E/mV,I/uA,t/s\n"));
}

TEST_F(CommandLine, BadRequestsFailOnStandardError)
{
    // The explicit length 11 keeps the embedded zero bytes, which the const char* constructor
    // alone would cut at the first zero. The file carries the .rxd extension but holds no data
    // file.
    const QString picture = Path("picture.rxd");
    EXPECT_TRUE(writeRaw(picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)));
    const QString settings = Settings();
    // Several cases name x.rxd, y.rxd or x.pdf as output; the checks after the loop require that
    // none of these failing runs created them.
    const struct {
        const char *what;
        QStringList args;
    } cases[] = {
        {"missing file", {"--export", Path("none.rxd"), "--settings", settings}},
        {"no data file", {"--export", picture, "--settings", settings}},
        {"unknown format", {"--export", kFixture, "--format", "xls"}},
        {"report without output", {"--report", kFixture}},
        {"two modes", {"--export", kFixture, "--simulate", "-o", Path("x.rxd")}},
        {"unknown option", {"--frobnicate"}},
        {"a run without its window", {"--run", "--simulate", "-o", Path("x.rxd")}},
        {"missing settings file",
         {"--simulate", "-o", Path("y.rxd"), "--settings", Path("no.ini")}},
        {"unknown technique", {"--simulate", "--technique", "eis", "-o", Path("x.rxd")}},
        {"technique without a simulation", {"--export", kFixture, "--technique", "lsv"}},
        {"unknown section", {"--report", kFixture, "-o", Path("x.pdf"), "--sections", "peak"}},
        {"sections without a report", {"--export", kFixture, "--sections", "peaks"}},
    };
    // Each case must fail with a positive exit code, say something on standard error and print
    // nothing on standard output.
    for (const auto &c : cases) {
        const Outcome o = Program(c.args);
        EXPECT_GT(o.exitCode, 0) << c.what;
        EXPECT_FALSE(o.err.isEmpty()) << c.what;
        EXPECT_TRUE(o.out.isEmpty()) << c.what;
    }
    // Checked once after all the cases, so any one failing run that wrote x.rxd would trip this.
    EXPECT_FALSE(QFile::exists(Path("x.rxd")));
    EXPECT_FALSE(QFile::exists(Path("y.rxd")));
    EXPECT_FALSE(QFile::exists(Path("x.pdf")));
}

// "rodir/x.txt: rodir/x.txt: Permission denied" named the file twice.
TEST_F(CommandLine, ErrorsNameTheFileOnce)
{
    const QString picture = Path("picture.rxd");
    EXPECT_TRUE(writeRaw(picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)));
    const QString settings = Settings();
    const QString missing = Path("missing.rxd");
    const QString nowhere = Path("no folder/x.txt");
    // `file` is the path each error message must name. The missing folder has a space in its name,
    // so the path must survive quoting intact.
    const struct {
        const char *what;
        QStringList args;
        QString file;
    } cases[] = {
        {"export into a missing folder",
         {"--export", kFixture, "-o", nowhere, "--settings", settings},
         nowhere},
        {"export of a missing file", {"--export", missing, "--settings", settings}, missing},
        {"export of no data file", {"--export", picture, "--settings", settings}, picture},
        {"fit of a missing file",
         {"--fit", missing, "--free", "D ox", "--settings", settings},
         missing},
        {"study of no data file", {"--study", picture, kFixture}, picture},
        {"study of a missing file", {"--study", kFixture, missing}, missing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Program(c.args);
        EXPECT_GT(o.exitCode, 0);
        // The full path must appear exactly once.
        EXPECT_EQ(o.err.count(c.file), 1) << o.err.toStdString();
        // The bare name is counted too. It sits inside the one full path, so a count of 1 also
        // rules out a message that repeats the name on its own, as in "x.txt: ... x.txt".
        EXPECT_EQ(o.err.count(QFileInfo(c.file).fileName()), 1) << o.err.toStdString();
    }
}

// The resistor cell with Noise=0 and Board errors=0 makes the saved currents follow the applied
// potential. The file is then read back with the same readers used for data files.
TEST_F(CommandLine, SimulateSavesALoadableFileOfTheSweepInTheSettings)
{
    const QString ini = Path("sweep.ini");
    EXPECT_TRUE(writeRaw(
        ini, "[Setup]\r\nP min=-10\r\nP max=20\r\nP start=0\r\nP end=0\r\n"
             "Sweep speed=100\r\nPotential step=1\r\nNumber of cycles=1\r\n"
             "C min=-10\r\nC max=10\r\nC units=uA\r\n"
             "[Simulator]\r\nCell=Resistor\r\nResistance=10000\r\nNoise=0\r\nBoard errors=0\r\n"));
    const QString out = Path("sim.rxd");
    const Outcome o = Program({QStringLiteral("--simulate"), QStringLiteral("-o"), out,
                               QStringLiteral("--settings"), ini});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();

    QByteArray lines;
    QString error;
    ASSERT_TRUE(redox::ReadDataFileBytes(out, lines, &error)) << error.toStdString();
    const redox::DataFileSetup setup = redox::ReadDataFileSetup(lines);
    // The setup keeps the settings' text as written, both the potential limit and the current
    // unit.
    EXPECT_EQ(setup.PotMinEdit, QStringLiteral("-10"));
    EXPECT_EQ(setup.CurrUnitBox, QStringLiteral("uA"));
    // 0 -> -10 -> 20 -> 0 in 1 mV steps: 60 steps and the start point.
    const redox::DataFilePoints points = redox::ReadDataFilePoints(lines, 1e-6);
    // Index 10 is the turn at -10 mV and index 40 the turn at 20 mV; the remaining 20 steps back
    // to 0 end at index 60.
    ASSERT_EQ(points.PointCount, 61);
    EXPECT_NEAR(points.Points[0].Potential, 0.0, 1e-9);
    EXPECT_NEAR(points.Points[10].Potential, -0.010, 1e-9);
    EXPECT_NEAR(points.Points[40].Potential, 0.020, 1e-9);
    // 20 mV over 10 kOhm: about 2 uA through the simulated resistor.
    EXPECT_NEAR(points.Points[40].Current, 2e-6, 0.2e-6);
}

// Needs no display; the file must start with the PDF signature and be more than 1000 bytes long.
TEST_F(CommandLine, ReportIsAPdfEvenWithoutADisplay)
{
    const QString out = Path("report.pdf");
    const Outcome o = Program({QStringLiteral("--report"), kFixture, QStringLiteral("-o"), out,
                               QStringLiteral("--settings"), Settings()});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const QByteArray pdf = readAll(out);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
    EXPECT_GT(pdf.size(), 1000);
}

// The sections after the first page: those the page setup keeps, or those
// --sections names instead ("" for none).
TEST_F(CommandLine, ReportSectionsComeFromThePageSetupOrTheCommandLine)
{
    // Latin-1 turns each byte into one character, so binary streams cannot break the count. The
    // lookahead skips "/Pages" and longer names, so only page objects are counted, not the page
    // tree.
    const auto pages = [](const QByteArray &pdf) {
        return QString::fromLatin1(pdf).count(
            QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])")));
    };
    // Page setup asks for two sections here. With --sections "cell" alone the expected count is
    // the same two pages, one more than with no sections.
    const QString chosen = Path("chosen.ini");
    ASSERT_TRUE(writeRaw(chosen, "[Setup]\r\n[Page setup]\r\nReport sections=peaks,cell\r\n"));
    const struct {
        const char *what;
        QString settings;
        QStringList sections;
        int pages;
    } cases[] = {
        {"none chosen", Settings(), {}, 1},
        {"chosen in the page setup", chosen, {}, 2},
        {"none asked for", chosen, {"--sections", ""}, 1},
        {"asked for", Settings(), {"--sections", "cell"}, 2},
    };
    // Each case writes to its own numbered file, so none runs into the refusal to overwrite
    // without --force.
    int n = 0;
    for (const auto &c : cases) {
        const QString out = dir.filePath(QString("sections%1.pdf").arg(n++));
        const Outcome o = Program(QStringList{"--report", kFixture, "-o", out, "--settings",
                                              c.settings} +
                                  c.sections);
        ASSERT_EQ(o.exitCode, 0) << c.what << ": " << o.err.toStdString();
        EXPECT_EQ(pages(readAll(out)), c.pages) << c.what;
    }
}

} // namespace

// Simulated with rate constant 0.01 and fitted from 430 mV and 0.02, so both free parameters must
// move toward the measured cell. Each must land within 10 % of its true value.
TEST_F(CommandLine, FitPrintsEachFreeParameterWithItsErrorAndTheRms)
{
    // A short sweep through the wave of the default couple (E0 400 mV).
    const QString file = Measured("measured.rxd", "Sweep speed=200\r\nPotential step=2\r\n",
                                  "Cell=Redox\r\nRate constant=0.01\r\nBoard errors=0\r\n");
    // Measured records its failures without stopping, so this stops the test before it fits a file
    // that may not exist.
    ASSERT_FALSE(HasFailure());
    // The start values differ from the cell that was measured.
    const QString start = Path("start.ini");
    EXPECT_TRUE(writeRaw(start, "[Setup]\r\n[Simulator]\r\nCell=Redox\r\nFormal potential=430\r\n"
                                "Rate constant=0.02\r\nBoard errors=0\r\n"));
    const Outcome o = Program({QStringLiteral("--fit"), file, QStringLiteral("--free"),
                               QStringLiteral("Formal potential, Rate constant"),
                               QStringLiteral("--settings"), start});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const QStringList lines = o.out.split(u'\n', Qt::SkipEmptyParts);
    // Expected output is one line per free parameter, in the order given with --free, then the rms
    // line and the line on how the fit ended.
    ASSERT_EQ(lines.size(), 4) << o.out.toStdString();
    // The value may carry a sign and an exponent; the error after ± must be a plain positive
    // number, optionally with an exponent.
    const QRegularExpression line(
        QStringLiteral("^(.+) = (-?[0-9.]+(?:e[-+][0-9]+)?) \u00B1 ([0-9.]+(?:e[-+][0-9]+)?)$"));
    const char *keys[] = {"Formal potential", "Rate constant"};
    const double truth[] = {400, 0.01};
    for (int j = 0; j < 2; ++j) {
        const QRegularExpressionMatch m = line.match(lines[j]);
        ASSERT_TRUE(m.hasMatch()) << lines[j].toStdString();
        EXPECT_EQ(m.captured(1), QLatin1String(keys[j]));
        EXPECT_NEAR(m.captured(2).toDouble(), truth[j], 0.1 * truth[j]);
        EXPECT_GT(m.captured(3).toDouble(), 0);
    }
    // The rms is printed in uA, with an optional negative exponent for small values.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^rms = [0-9.]+(e-[0-9]+)? uA$"))
                    .match(lines[2])
                    .hasMatch())
        << lines[2].toStdString();
    // How the fit ended, as the window says it.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^(Converged after [0-9]+ iterations?|Stopped "
                                          "after [0-9]+ iterations without converging)\\.$"))
            .match(lines[3])
            .hasMatch())
        << lines[3].toStdString();
}

// What the data do not fix is said in words, never as nan or inf: the rate
// constant of a reversible wave once came out as "3981 ± 20032437".
TEST_F(CommandLine, FitSaysWhatTheDataDoNotDetermine)
{
    // A rate constant of 1000 against a sweep of 400 mV/s leaves the wave too fast for the data to
    // fix k, so only the formal potential gets a number. It must come within 1 mV of 400.
    const QString file = Measured("measured.rxd", "Sweep speed=400\r\nPotential step=4\r\n",
                                  "Cell=Redox\r\nRate constant=1000\r\nBoard errors=0\r\n");
    ASSERT_FALSE(HasFailure());
    const QString start = Path("start.ini");
    EXPECT_TRUE(writeRaw(start, "[Setup]\r\n[Simulator]\r\nCell=Redox\r\nFormal potential=410\r\n"
                                "Rate constant=10\r\nBoard errors=0\r\n"));
    const Outcome o = Program({QStringLiteral("--fit"), file, QStringLiteral("--free"),
                               QStringLiteral("Formal potential,Rate constant"),
                               QStringLiteral("--settings"), start});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const QStringList lines = o.out.split(u'\n', Qt::SkipEmptyParts);
    // The undetermined parameter still takes its own line, so the line count matches the fitted
    // case.
    ASSERT_EQ(lines.size(), 4) << o.out.toStdString();
    const QRegularExpressionMatch e0 =
        QRegularExpression(QStringLiteral("^Formal potential = ([0-9.]+) \u00B1 [0-9.]+$"))
            .match(lines[0]);
    ASSERT_TRUE(e0.hasMatch()) << lines[0].toStdString();
    EXPECT_NEAR(e0.captured(1).toDouble(), 400, 1);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Rate constant = not determined: ")))
        << lines[1].toStdString();
    // The word boundaries keep words such as "information" from matching; only a bare nan or inf
    // fails the test.
    EXPECT_FALSE(o.out.contains(QRegularExpression(QStringLiteral("\\b(nan|inf)\\b"),
                                                   QRegularExpression::CaseInsensitiveOption)))
        << o.out.toStdString();
}

// The third of three cycles, fitted on the model of the whole run: on a
// model of fresh solution D came out 65 % low.
TEST_F(CommandLine, FitOfALaterCycleRecoversTheCell)
{
    const QString ini = Path("cycles.ini");
    // Three cycles on a slow couple with D ox = D red = 7e-6. The fit starts from unequal D
    // values, and --same-d ties D red to the fitted D ox.
    EXPECT_TRUE(writeRaw(ini, "[Setup]\r\nP min=200\r\nP max=600\r\nP start=200\r\nP "
                              "end=200\r\nSweep speed=200\r\nPotential step=2\r\nCycles=3"
                              "\r\n[Simulator]\r\nCell=Redox\r\nRate constant=0.005\r\n"
                              "D ox=7e-6\r\nD red=7e-6\r\nBoard errors=0\r\n"));
    const QString file = Path("cycles.rxd");
    ASSERT_EQ(Program({QStringLiteral("--simulate"), QStringLiteral("-o"), file,
                       QStringLiteral("--settings"), ini})
                  .exitCode,
              0);
    const QString start = Path("start.ini");
    EXPECT_TRUE(writeRaw(start,
                         "[Setup]\r\n[Simulator]\r\nCell=Redox\r\nFormal potential=420\r\n"
                         "Rate constant=0.003\r\nD ox=1e-5\r\nD red=2e-5\r\nBoard errors=0\r\n"));
    const Outcome o = Program({QStringLiteral("--fit"), file, QStringLiteral("--free"),
                               QStringLiteral("Formal potential,Rate constant,D ox"),
                               QStringLiteral("--cycle"), QStringLiteral("3"),
                               QStringLiteral("--same-d"), QStringLiteral("--settings"), start});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    const QStringList lines = o.out.split(u'\n', Qt::SkipEmptyParts);
    // Three parameter lines, then the rms and end-of-fit lines.
    ASSERT_EQ(lines.size(), 5) << o.out.toStdString();
    const double truth[] = {400, 0.005, 7e-6};
    // Tolerances of 1 mV, 10 % of k and 3 % of D.
    const double within[] = {1, 0.0005, 0.21e-6};
    for (int j = 0; j < 3; ++j) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^.+ = ([-0-9.e+]+) \u00B1 ")).match(lines[j]);
        ASSERT_TRUE(m.hasMatch()) << lines[j].toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), truth[j], within[j]) << lines[j].toStdString();
    }
}

// A D no solute in a liquid has is printed, and warned of on standard error:
// it most likely comes from a constant of the cell in a wrong unit.
TEST_F(CommandLine, FitWarnsOfADiffusionCoefficientNoLiquidHas)
{
    // A D of 2e-4 sits above the 1e-4 upper limit in the warning. The fit still exits with 0 and
    // prints the value, and only standard error carries the warning.
    const QString file = Measured("slow.rxd", "Sweep speed=200\r\nPotential step=2\r\n",
                                  "Cell=Redox\r\nRate constant=0.01\r\nD ox=2e-4\r\n"
                                  "D red=2e-4\r\nBoard errors=0\r\n");
    ASSERT_FALSE(HasFailure());
    const QString start = Path("start.ini");
    EXPECT_TRUE(writeRaw(start, "[Setup]\r\n[Simulator]\r\nCell=Redox\r\nRate constant=0.01\r\n"
                                "D ox=1e-4\r\nBoard errors=0\r\n"));
    const Outcome o = Program({QStringLiteral("--fit"), file, QStringLiteral("--free"),
                               QStringLiteral("Formal potential,D ox"), QStringLiteral("--same-d"),
                               QStringLiteral("--settings"), start});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    EXPECT_TRUE(o.out.contains(QStringLiteral("D ox = 2.00"))) << o.out.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("redoxlab: warning: D = 2.00e-04 cm²/s lies outside "
                                              "1e-07 to 0.0001 cm²/s")))
        << o.err.toStdString();
}

TEST_F(CommandLine, FitRefusesUnknownParametersMissingFilesAndNothingFree)
{
    // The settings file is made first, so every case that passes it finds it already on disk.
    const QString settings = Settings();
    // A resistor's straight line, measured on the simulated system.
    const QString line = Measured("line.rxd", "Sweep speed=400\r\nPotential step=4\r\n",
                                  "Cell=Resistor\r\nResistance=100000\r\nBoard errors=0\r\n");
    ASSERT_FALSE(HasFailure());
    const QString areaZero = Path("area.ini");
    // A cell with zero area and one below absolute zero must be refused with the key and value
    // named.
    EXPECT_TRUE(writeRaw(areaZero, "[Setup]\r\n[Simulator]\r\nCell=Redox\r\nArea=0\r\n"));
    const QString cold = Path("cold.ini");
    EXPECT_TRUE(writeRaw(cold, "[Setup]\r\n[Simulator]\r\nCell=Redox\r\nTemperature=-300\r\n"));
    const struct {
        const char *what;
        QStringList args;
        const char *message;
    } cases[] = {
        {"unknown parameter",
         {"--fit", kFixture, "--free", "Formal potential,Charm", "--settings", settings},
         "unknown parameter \"Charm\""},
        {"missing file",
         {"--fit", Path("none.rxd"), "--free", "D ox", "--settings", settings},
         "none.rxd"},
        {"no free parameter", {"--fit", kFixture, "--settings", settings}, "--free"},
        {"empty list", {"--fit", kFixture, "--free", " , ", "--settings", settings}, "--free"},
        {"too few points",
         {"--fit", kFixture, "--free", "D ox", "--settings", settings},
         "cannot fit"},
        {"a straight line",
         {"--fit", line, "--free", "Formal potential,Rate constant", "--settings", settings},
         "Not fitted: the measurement shows no peak"},
        {"Area=0 in the cell",
         {"--fit", line, "--free", "Formal potential", "--settings", areaZero},
         "The simulated cell's Area = 0 cannot serve the fit: Area must be greater than 0"},
        {"Temperature=-300 in the cell",
         {"--fit", line, "--free", "Formal potential", "--settings", cold},
         "The simulated cell's Temperature = -300 cannot serve the fit"},
        {"a run with it",
         {"--run", "--fit", kFixture, "--free", "D ox"},
         "excludes --export, --report, --simulate and --fit"},
        {"a cycle the file does not hold",
         {"--fit", line, "--free", "Formal potential", "--cycle", "2", "--settings", settings},
         "the measurement has no cycle 2 (it holds 1)"},
        {"a cycle number that is none",
         {"--fit", line, "--free", "D ox", "--cycle", "2.5", "--settings", settings},
         "--cycle: '2.5' is not a cycle number"},
        {"cycle 0", {"--fit", line, "--free", "D ox", "--cycle", "0"}, "--cycle: '0'"},
        {"a decimal comma in the range",
         {"--fit", line, "--free", "D ox", "--range", "250,5,550"},
         "--range: '250,5,550' is not LOW,HIGH in mV"},
        {"a range with a unit",
         {"--fit", line, "--free", "D ox", "--range", "250 mV,550"},
         "--range: '250 mV,550'"},
        {"a range upside down",
         {"--fit", line, "--free", "D ox", "--range", "550,250"},
         "--range: '550,250'"},
        {"an unknown sampling",
         {"--fit", line, "--free", "D ox", "--sampling", "middle"},
         "unknown sampling \"middle\" (averaged or end)"},
        {"a fit option without the fit",
         {"--export", line, "--cycle", "1"},
         "--cycle belongs to --fit"},
        {"D red = D ox without the fit", {"--same-d", line}, "--same-d belongs to --fit"},
    };
    // Each bad request must fail with a positive code, and its error must contain the given text;
    // the check is by substring, so longer messages still pass.
    for (const auto &c : cases) {
        const Outcome o = Program(c.args);
        EXPECT_GT(o.exitCode, 0) << c.what;
        EXPECT_TRUE(o.err.contains(QLatin1String(c.message)))
            << c.what << ": " << o.err.toStdString();
        EXPECT_TRUE(o.out.isEmpty()) << c.what;
    }
}
