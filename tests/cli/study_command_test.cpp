/*
 * Runs the program with --study on sweeps saved from the simulated couple and checks what it
 * prints against the library's own RunStudy, StudyTableText and StudyResultsText. The fixture
 * saves three files whose argument order is not their speed order, so the tests show the command
 * sorts them. Further tests cover refused arguments and their exit codes, warnings for implausible
 * input, a known D giving k0, choosing the peaks for D, output that cannot be written, and
 * --cycle. Every failure is reported on standard error after "redoxlab: ", with standard output
 * left empty.
 */
#include "cli/program_process.h"
#include "study/ScanRateStudy.h"
#include "study/StudyFile.h"
#include "study/study_sweeps.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace redox
{
namespace
{

using test::Outcome;
using test::Program;

class StudyCommand : public ::testing::Test
{
  protected:
    // Measurements of the simulated couple at 20, 50 and 100 mV/s, saved as
    // the program saves them, named so that the argument order is not the
    // speed order.
    void SetUp() override
    {
        const electrochem::RedoxParameters p = test::BareCouple(0.01);
        // files ends up as c (20 mV/s), a (100 mV/s), b (50 mV/s), so indices 0, 2, 1 are the
        // speed order.
        for (const auto &[name, speed] :
             {std::pair{"c.rxd", 0.02}, std::pair{"a.rxd", 0.1}, std::pair{"b.rxd", 0.05}}) {
            files << test::SaveSweep(dir.path(), QLatin1String(name), p, speed);
            // A failed save stops the test here, before any test body uses a missing path.
            ASSERT_FALSE(files.back().isEmpty());
        }
    }
    QTemporaryDir dir;
    QStringList files;
};

TEST_F(StudyCommand, PrintsTheTableAndTheResultsAsTabSeparatedText)
{
    // --concentration 2 matches the 2e-6 in the constants used below for the exact comparison.
    const Outcome o = Program(QStringList{QStringLiteral("--study")} + files +
                              QStringList{QStringLiteral("--concentration"), QStringLiteral("2")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    // This data gives no warnings, so nothing prefixed "redoxlab:" may appear.
    EXPECT_FALSE(o.err.contains(QStringLiteral("redoxlab:"))) << o.err.toStdString();
    const QStringList lines = o.out.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0].split(u'\t'),
              (QStringList{"File", "v / mV/s", "Epc / mV", "Epa / mV", "ΔEp / mV", "ipc / µA",
                           "ipa / µA", "ψ", "k0 / cm/s"}));
    // Slowest first, every cell filled: this couple is quasi-reversible at all three.
    const QString speeds[] = {"20.0", "50.0", "100.0"};
    const QString names[] = {"c.rxd", "b.rxd", "a.rxd"};
    // Rows come out slowest first, whatever the argument order.
    for (int i = 0; i < 3; ++i) {
        const QStringList cells = lines[i + 1].split(u'\t');
        ASSERT_EQ(cells.size(), 9) << lines[i + 1].toStdString();
        EXPECT_EQ(cells[0], names[i]);
        EXPECT_EQ(cells[1], speeds[i]);
        for (const QString &cell : cells)
            EXPECT_FALSE(cell.isEmpty()) << lines[i + 1].toStdString();
        // The peak separation is above 61 mV, ipc is negative and ipa positive.
        EXPECT_GT(cells[4].toDouble(), 61);
        EXPECT_LT(cells[5].toDouble(), 0);
        EXPECT_GT(cells[6].toDouble(), 0);
    }
    // An empty line separates the table from the results block.
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Line\t")));

    // The numbers are the study's own, read from the files in speed order.
    std::vector<StudyRow> rows;
    // Reads c, b, a, which is 20, 50 and 100 mV/s, the order the command prints.
    for (int i : {0, 2, 1}) {
        QString error;
        const std::optional<StudyRow> row = ReadStudyFile(files[i], &error);
        ASSERT_TRUE(row) << error.toStdString();
        rows.push_back(*row);
    }
    // The other values must give the same text as the command's defaults, or the exact comparison
    // below fails.
    const CellConstants constants{1, 0.0707, 2e-6, 298.15}; // 2 mM
    const StudyResults results = RunStudy(rows, constants);
    // The whole output must equal the table, one CRLF and the results, with nothing added.
    EXPECT_EQ(o.out, StudyTableText(rows, results) + QStringLiteral("\r\n") +
                         StudyResultsText(results, constants));
    // All three speeds went into the mean k0.
    EXPECT_EQ(results.rateConstantSpeeds, 3);
}

TEST_F(StudyCommand, BadRequestsFailOnStandardError)
{
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some notes\r\n");
    }
    const QString missing = dir.filePath(QStringLiteral("missing.rxd"));
    // From the cases below, status 1 is for a file that cannot be read or studied and 2 is for bad
    // arguments.
    struct Case {
        const char *what;
        QStringList arguments;
        int status;
        QString names; // what the message must name
    };
    const Case cases[] = {
        {"a missing file", {"--study", files[0], missing}, 1, missing},
        {"a file that holds no data", {"--study", text, files[1]}, 1, text},
        {"one file", {"--study", files[0]}, 2, QStringLiteral("two or more")},
        {"no file", {"--study"}, 2, QStringLiteral("two or more")},
        {"a constant that is no number",
         {"--study", files[0], files[1], "--area", "x"},
         2,
         QStringLiteral("--area: 'x' is not a positive number")},
        {"an area of 0",
         {"--study", files[0], files[1], "--area", "0"},
         2,
         QStringLiteral("--area: '0' is not a positive number")},
        {"a negative electron count",
         {"--study", files[0], files[1], "--electrons", "-1"},
         2,
         QStringLiteral("--electrons: '-1' is not a positive number")},
        {"a concentration that is no number",
         {"--study", files[0], files[1], "--concentration", "1 mM"},
         2,
         QStringLiteral("--concentration: '1 mM' is not a positive number")},
        {"a study option without --study",
         {"--export", files[0], "--electrons", "2"},
         2,
         QStringLiteral("--electrons")},
        {"a decimal comma in the concentration",
         {"--study", files[0], files[1], "--concentration", "4,5"},
         2,
         QStringLiteral("--concentration: '4,5' is not a positive number")},
        {"a known D with a unit",
         {"--study", files[0], files[1], "--diffusion", "1e-5 cm2/s"},
         2,
         QStringLiteral("--diffusion: '1e-5 cm2/s' is not a positive number")},
        {"an unknown direction for D",
         {"--study", files[0], files[1], "--d-from", "forward"},
         2,
         QStringLiteral("unknown direction \"forward\" for --d-from (anodic or cathodic)")},
        {"a known D without --study",
         {"--export", files[0], "--diffusion", "1e-5"},
         2,
         QStringLiteral("--diffusion belongs to --study")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Program(c.arguments);
        EXPECT_EQ(o.exitCode, c.status);
        // A refused study prints nothing on standard output, not even a partial table.
        EXPECT_TRUE(o.out.isEmpty()) << o.out.toStdString();
        EXPECT_TRUE(o.err.contains(QStringLiteral("redoxlab: "))) << o.err.toStdString();
        // The message names the offending file, option or count.
        EXPECT_TRUE(o.err.contains(c.names)) << o.err.toStdString();
    }
}

// What looks wrong is said on standard error, and the study still printed:
// "--concentration 0.004" (molar by mistake) once gave D 0.70 cm2/s in silence.
TEST_F(StudyCommand, WarnsOfAnImplausibleDAConcentrationInTheWrongUnitAndALineOffTheOrigin)
{
    // Peaks that stay the same height at every speed: not Randles-Sevcik.
    QStringList flat, falling;
    for (const auto &[name, speed] : {std::pair{"f1.rxd", 0.02}, std::pair{"f2.rxd", 0.1}}) {
        electrochem::RedoxParameters p = test::BareCouple(0.01);
        // Peak current grows as C times √v, so scaling C by √(0.02/v) keeps it flat: the factor is
        // 1 at 20 mV/s and about 0.447 at 100 mV/s.
        p.concentrationRed = 1e-6 * std::sqrt(0.02 / speed);
        flat << test::SaveSweep(dir.path(), QLatin1String(name), p, speed);
        // Peaks that fall as the speed grows: the line through the origin
        // fixes no D.
        p.concentrationRed = 1e-6 * 0.02 / speed;
        falling << test::SaveSweep(dir.path(), QStringLiteral("d") + QLatin1String(name), p,
                                   speed);
    }
    // Each case lists substrings that must all appear on standard error.
    const struct {
        const char *what;
        QStringList arguments;
        QStringList warnings;
    } cases[] = {
        {"molar by mistake",
         QStringList{"--study"} + files + QStringList{"--concentration", "0.004"},
         {"redoxlab: warning: a concentration of 0.004 mM looks like one in mol/L",
          "redoxlab: warning: D = "}},
        {"micromolar by mistake",
         QStringList{"--study"} + files + QStringList{"--concentration", "5000"},
         {"redoxlab: warning: a concentration of 5000 mM looks like one in µM",
          "lies outside 1e-07 to 0.0001 cm²/s"}},
        {"peaks that do not grow",
         QStringList{"--study"} + flat,
         {"redoxlab: warning: the line of ip against √v misses the origin by"}},
        {"peaks that fall as the speed grows",
         QStringList{"--study"} + falling,
         {"redoxlab: warning: the error of D ("}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Program(c.arguments);
        // Warnings do not fail the command.
        EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
        // The results are still printed in full, down to the k0 line.
        EXPECT_TRUE(o.out.contains(QStringLiteral("\r\nk0 / cm/s\t"))) << o.out.toStdString();
        for (const QString &w : c.warnings)
            EXPECT_TRUE(o.err.contains(w)) << o.err.toStdString();
    }
}

// A D known beforehand gives k0 in place of the peaks' D, and the output says
// so and where psi came from.
TEST_F(StudyCommand, AKnownDiffusionCoefficientGivesTheRateConstant)
{
    const Outcome o = Program(QStringList{QStringLiteral("--study")} + files +
                              QStringList{QStringLiteral("--diffusion"), QStringLiteral("1e-5")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    // The k0 line holds a value, an empty column and the text telling where ψ came from.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\r\nk0 / cm/s\t([0-9.e-]+)\t\tmean of 3 speeds, ψ from "
                                          "the working curve the cell model computes for each "
                                          "file's staircase, with the D given\r\n"))
            .match(o.out);
    ASSERT_TRUE(m.hasMatch()) << o.out.toStdString();
    // The mean k0 must be 0.01 to within 0.0005.
    EXPECT_NEAR(m.captured(1).toDouble(), 0.01, 0.0005);
}

// D comes from the peaks chosen: the files start toward positive
// potentials, so the anodic peaks unless the cathodic ones are asked for.
TEST_F(StudyCommand, TheDirectionChosenGivesD)
{
    std::vector<StudyRow> rows;
    for (int i : {0, 2, 1}) {
        QString error;
        const std::optional<StudyRow> row = ReadStudyFile(files[i], &error);
        ASSERT_TRUE(row) << error.toStdString();
        rows.push_back(*row);
    }
    // Default constants, since only the ratio of the command's D to this one is compared.
    const StudyResults found = RunStudy(rows, CellConstants{});
    // The files sweep toward positive potentials first, so the anodic peaks lead.
    ASSERT_TRUE(found.anodicForward);
    for (const auto &[direction, d] : {std::pair{"anodic", found.diffusionAnodic},
                                       std::pair{"cathodic", found.diffusionCathodic}}) {
        SCOPED_TRACE(direction);
        const Outcome o = Program(QStringList{QStringLiteral("--study")} + files +
                                  QStringList{QStringLiteral("--d-from"), direction});
        ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
        EXPECT_TRUE(o.out.contains(QStringLiteral("from the %1 (chosen) peaks, line through 0")
                                       .arg(QLatin1String(direction))))
            << o.out.toStdString();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\r\nD / cm²/s\t([0-9.e+-]+)\t")).match(o.out);
        ASSERT_TRUE(m.hasMatch()) << o.out.toStdString();
        // The printed D must match RunStudy's for that direction to within 0.1 %.
        EXPECT_NEAR(m.captured(1).toDouble() / d, 1, 1e-3);
    }
    // The two directions give different D, so the test can tell which one was used.
    EXPECT_NE(found.diffusionAnodic, found.diffusionCathodic);
}

// A study whose table never arrives is no result: full or closed standard
// output fails the command.
TEST_F(StudyCommand, OutputThatDoesNotArriveFailsTheStudy)
{
    const QStringList arguments = QStringList{QStringLiteral("--study")} + files;
    const Outcome full = Program(
        arguments, [](QProcess &p) { p.setStandardOutputFile(QStringLiteral("/dev/full")); });
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains(QStringLiteral("standard output: No space left on device")))
        << full.err.toStdString();
    const Outcome closed = test::ProgramWithoutStandardOutput(arguments);
    EXPECT_EQ(closed.exitCode, 1);
    EXPECT_TRUE(closed.err.contains(QStringLiteral("standard output"))) << closed.err.toStdString();
}

// --cycle reads that cycle of every file, as the study of those rows does;
// a cycle a file does not hold, or a number that is no cycle, is refused.
TEST_F(StudyCommand, TheCycleChosenIsTheOneStudied)
{
    const electrochem::RedoxParameters p = test::BareCouple(0.01);
    QStringList two;
    // Two speeds, each with two cycles, the count the refusal message for cycle 3 states.
    for (const double speed : {0.02, 0.1})
        two << test::SaveRun(dir.path(), QStringLiteral("two-%1.rxd").arg(speed), p,
                             test::RunPotentials(-0.1, 0.9, -0.1, 2), speed);
    const Outcome o = Program(QStringList{QStringLiteral("--study")} + two +
                              QStringList{QStringLiteral("--cycle"), QStringLiteral("2")});
    ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
    std::vector<StudyRow> rows;
    for (const QString &file : two) {
        QString error;
        // The third argument makes the library read cycle 2, as --cycle 2 does.
        const std::optional<StudyRow> row = ReadStudyFile(file, &error, 2);
        ASSERT_TRUE(row) << error.toStdString();
        EXPECT_GT(row->Peaks.first, 0);
        rows.push_back(*row);
    }
    const StudyResults results = RunStudy(rows, CellConstants{});
    EXPECT_EQ(o.out, StudyTableText(rows, results) + QStringLiteral("\r\n") +
                         StudyResultsText(results, CellConstants{}));

    const struct {
        const char *cycle;
        int status;
        QString message;
    } refused[] = {
        {"3", 1, QStringLiteral("the file holds 2 cycle(s), not cycle 3")},
        {"0", 2, QStringLiteral("--cycle: '0' is not a cycle number")},
        {"2nd", 2, QStringLiteral("--cycle: '2nd' is not a cycle number")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.cycle);
        const Outcome bad = Program(QStringList{QStringLiteral("--study")} + two +
                                    QStringList{QStringLiteral("--cycle"), c.cycle});
        EXPECT_EQ(bad.exitCode, c.status);
        EXPECT_TRUE(bad.out.isEmpty());
        EXPECT_TRUE(bad.err.contains(c.message)) << bad.err.toStdString();
    }
}

} // namespace
} // namespace redox
