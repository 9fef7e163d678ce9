/*
 * Checks --import end to end. Three simulated sweeps are saved as data files. Each is written
 * again in six text export layouts, and every export is both studied directly with --study and
 * converted to a data file with --import. The study results of both sets must match those of the
 * original files to within 0.1%. A second test covers what --import refuses and leaves untouched,
 * then what it writes once --force is given. SamplesOf, Write and Study turn a data file into
 * samples, write bytes to disk, and run the study over a list of files.
 */
#include "cli/program_process.h"
#include "common/NumberText.h"
#include "files/DataFileLoad.h"
#include "study/ScanRateStudy.h"
#include "study/StudyFile.h"
#include "study/study_sweeps.h"
#include "support/ExportWriters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace redox
{
namespace
{

using test::Outcome;
using test::Program;
using test::Sample;

// A data file's points as an instrument would write them: each point's time
// from the sweep speed and the step, one cycle.
std::vector<Sample> SamplesOf(const QString &path)
{
    // A file that does not load gives an empty sample list rather than a test failure; the write
    // and import that follow then decide what happens.
    LoadedDataFile file;
    QString error;
    if (!LoadDataFile(path, file, &error))
        return {};
    const double unit = 1e-6; // the "uA" the study's files are saved in
    // Seconds per point are the potential step over the sweep speed: a step of 2 at a speed of 100
    // gives 0.02 per point.
    const double stepTime = StrToFloat(*file.Setup.PotStepEdit) / StrToFloat(*file.Setup.SweepEdit);
    std::vector<Sample> samples;
    for (std::int32_t i = 0; i < file.Points.PointCount; ++i) {
        const DataPoint &p = file.Points.Points[std::size_t(i)];
        // Point i is timed at i steps, so point 0 is at time 0 and point 50 at 50 × stepTime.
        samples.push_back({p.Potential, p.Current * unit, stepTime * i, 1});
    }
    return samples;
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    // True only if the file opens and every byte is written; a short write counts as failure.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// Unreadable files are reported as non-fatal failures and skipped, so the study still runs over
// the rest. Every call uses the same cell constants, so two results differ only by their rows.
StudyResults Study(const QStringList &files)
{
    std::vector<StudyRow> rows;
    for (const QString &path : files) {
        QString error;
        const std::optional<StudyRow> row = ReadStudyFile(path, &error);
        EXPECT_TRUE(row) << error.toStdString();
        if (row)
            rows.push_back(*row);
    }
    return RunStudy(rows, CellConstants{1, 0.0707, 1e-6, 298.15});
}

void ExpectWithinATenthOfAPercent(double value, double expected, const char *what)
{
    // The tolerance is relative: an expected 2e-5 allows ±2e-8, and an expected 0 allows no
    // difference at all.
    EXPECT_NEAR(value, expected, 1e-3 * std::abs(expected)) << what;
}

// The program's own simulated measurements, written in every export layout
// it reads, study as the data files do, through the command line and
// after --import.
TEST(ImportCommand, EveryExportStudiesAsTheDataFileDoes)
{
    QTemporaryDir dir;
    const electrochem::RedoxParameters p = test::BareCouple(0.01);
    QStringList files, endOfStepFiles;
    // The end-of-step copies get their own subdirectory because they keep the same base names as
    // the averaged files.
    QDir(dir.path()).mkdir(QStringLiteral("end"));
    // Files are listed c, a, b, not in speed order. c's speed of 0.02 is later expected in the
    // study output as 20.0.
    for (const auto &[name, speed] :
         {std::pair{"c", 0.02}, std::pair{"a", 0.1}, std::pair{"b", 0.05}}) {
        const QString file = QLatin1String(name) + QStringLiteral(".rxd");
        files << test::SaveSweep(dir.path(), file, p, speed);
        // The same points in a data file that says they were sampled at the
        // end of each step, as one converted from such an instrument's
        // export says.
        endOfStepFiles << test::SavePoints(dir.filePath(QStringLiteral("end")), file,
                                           test::SimulatedSweep(p, speed),
                                           p.formalPotential - 0.5, p.formalPotential + 0.5,
                                           speed, 0.002, {}, true);
    }
    const StudyResults averagedOriginal = Study(files);
    const StudyResults endOfStepOriginal = Study(endOfStepFiles);
    // Both baselines must be finite; the ASSERT ends the whole test at the first one that is not.
    for (const StudyResults *original : {&averagedOriginal, &endOfStepOriginal}) {
        ASSERT_TRUE(std::isfinite(original->diffusion));
        ASSERT_TRUE(std::isfinite(original->rateConstant));
    }

    const struct {
        const char *name;
        QByteArray (*write)(const std::vector<Sample> &);
    } formats[] = {
        {"csv", test::GenericCsv},      {"semicolons", test::GenericSemicolons},
        {"quoted", test::QuotedTab},    {"counted", test::HeaderCount},
        {"method", test::MethodHeader}, {"sections", test::SectionTable},
    };
    // Each format writes into its own subdirectory, so its a.txt, b.txt and c.txt do not collide
    // with another format's.
    for (const auto &f : formats) {
        SCOPED_TRACE(f.name);
        QDir(dir.path()).mkdir(QLatin1String(f.name));
        QStringList exports, imported;
        for (const QString &file : files) {
            // For c.rxd under "csv" this gives dir/csv/c. The export adds .txt and the imported
            // file adds .rxd.
            const QString base = QDir(dir.filePath(QLatin1String(f.name)))
                                     .filePath(QFileInfo(file).completeBaseName());
            exports << base + QStringLiteral(".txt");
            ASSERT_TRUE(Write(exports.back(), f.write(SamplesOf(file))));
            imported << base + QStringLiteral(".rxd");
            const Outcome o = Program({QStringLiteral("--import"), exports.back(),
                                       QStringLiteral("-o"), imported.back()});
            ASSERT_EQ(o.exitCode, 0) << o.err.toStdString();
        }
        // The raw exports are studied, not the converted files, so --study must read each layout
        // directly.
        const Outcome studied = Program(QStringList{QStringLiteral("--study")} + exports);
        EXPECT_EQ(studied.exitCode, 0) << studied.err.toStdString();
        // c.txt comes first in the list, and its row must start with the speed as 20.0 followed by
        // a tab.
        EXPECT_TRUE(studied.out.contains(QStringLiteral("c.txt\t20.0\t")))
            << studied.out.toStdString();

        // The export's sampling, as its format has it, goes with its points
        // into the data file converted from it.
        LoadedDataFile loaded;
        QString error;
        // The first export is opened to learn whether its layout marks points as sampled at step
        // end. That flag picks which baseline the exports and imports are held to.
        ASSERT_TRUE(LoadDataFile(exports.front(), loaded, &error)) << error.toStdString();
        const StudyResults &original =
            loaded.SampledAtStepEnd ? endOfStepOriginal : averagedOriginal;
        for (const QStringList &read : {exports, imported}) {
            const StudyResults r = Study(read);
            ExpectWithinATenthOfAPercent(r.diffusion, original.diffusion, "D");
            ExpectWithinATenthOfAPercent(r.rateConstant, original.rateConstant, "k0");
            ExpectWithinATenthOfAPercent(r.diffusionAnodic, original.diffusionAnodic, "D anodic");
            ExpectWithinATenthOfAPercent(r.diffusionCathodic, original.diffusionCathodic,
                                         "D cathodic");
        }
    }
}

TEST(ImportCommand, RefusesToOverwriteAndNamesABadLine)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("run.csv"));
    // Seven rows peaking at 0.3. After the forced import further down, this must read back as
    // seven points with a P max text of "300".
    ASSERT_TRUE(
        Write(csv, "E/V,I/A\n0,1e-6\n0.1,2e-6\n0.2,2e-6\n0.3,1e-6\n0.2,0\n0.1,0\n0,1e-6\n"));
    const QString out = dir.filePath(QStringLiteral("run.rxd"));
    // The output is pre-filled with "kept" so the refusals can be shown to leave it alone.
    ASSERT_TRUE(Write(out, "kept"));
    const QString bad = dir.filePath(QStringLiteral("bad.csv"));
    ASSERT_TRUE(Write(bad, "E/V,I/A\n0,1e-6\n0.1,2e-6\n0,4 mM\n"));
    const struct {
        const char *what;
        QStringList args;
        const char *message;
    } cases[] = {
        {"an existing output", {"--import", csv, "-o", out}, "exists; add --force to overwrite it"},
        {"no output", {"--import", csv}, "-o OUT is needed"},
        {"a malformed number",
         {"--import", bad, "-o", dir.filePath("bad.rxd")},
         "bad.csv is not opened: line 4 holds \"4 mM\" where a number belongs."},
        {"with another mode",
         {"--import", csv, "--export", out},
         "--export, --report, --simulate, --fit and --import exclude each other"},
    };
    // Every case must exit with a positive status and print its message on standard error.
    for (const auto &c : cases) {
        const Outcome o = Program(c.args);
        EXPECT_GT(o.exitCode, 0) << c.what;
        EXPECT_TRUE(o.err.contains(QLatin1String(c.message)))
            << c.what << ": " << o.err.toStdString();
    }
    // None of the refused runs touched the file, including the one that named it after --export.
    QFile kept(out);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));

    const Outcome forced = Program(
        {QStringLiteral("--import"), csv, QStringLiteral("-o"), out, QStringLiteral("--force")});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    LoadedDataFile file;
    QString error;
    ASSERT_TRUE(LoadDataFile(out, file, &error)) << error.toStdString();
    EXPECT_EQ(file.Setup.CurrUnitBox, QStringLiteral("uA"));
    EXPECT_EQ(file.Setup.PotMaxEdit, QStringLiteral("300"));
    EXPECT_EQ(file.Points.PointCount, 7);
}

} // namespace
} // namespace redox
