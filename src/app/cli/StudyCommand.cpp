/*
 * Runs the scan-rate study from the command line. The cell constants are taken from the options,
 * or from their defaults. Every file is read into a row, and any file that fails ends the command
 * before anything is written to out. The rows are then sorted by speed and studied, warnings go to
 * err, and the table and results go to out.
 */
#include "app/cli/StudyCommand.h"

#include "app/cli/PathMessage.h"
#include "electrochem/FieldCheck.h"
#include "study/ScanRateStudy.h"
#include "study/StudyFile.h"
#include "study/StudyWarnings.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <limits>

namespace redox::cli
{

namespace
{

// An option's number, or the default when it was not given. A text that is
// not wholly a positive number ("0", "x", "1 mM"), which no cell can have or
// which would be read as part of itself, is named with its option.
std::optional<double> Constant(const QString &option, const QString &text, double fallback,
                               QString *problem)
{
    if (text.isEmpty())
        return fallback;
    double value = 0;
    // !(value > 0) also rejects NaN, which a plain value <= 0 test would let through.
    if (!electrochem::StrictNumber(text, &value) || !(value > 0)) {
        // All four options are still checked after a failure, but only the first bad one fills
        // problem, so the message names the earliest option in the order they are checked here.
        if (problem->isEmpty()) // the first wrong option is the one named
            *problem = QStringLiteral("%1: '%2' is not a positive number").arg(option, text);
        return std::nullopt;
    }
    return value;
}

} // namespace

int RunStudyCommand(const Request &r, QTextStream &out, QTextStream &err)
{
    const auto fail = [&](const QString &text, int status = kExitFailed) {
        err << "redoxlab: " << text << Qt::endl;
        return status;
    };
    const CellConstants defaults;
    QString problem;
    // All four are read before any is tested, so a single usage message covers the first wrong
    // option rather than stopping early.
    const std::optional<double> n =
        Constant(QStringLiteral("--electrons"), r.Electrons, defaults.electrons, &problem);
    const std::optional<double> area =
        Constant(QStringLiteral("--area"), r.Area, defaults.area, &problem);
    // Concentration is entered in mM. The default is in mol/cm3 and is divided by the factor to
    // show in mM, then multiplied back when the constants are built.
    const std::optional<double> mM =
        Constant(QStringLiteral("--concentration"), r.Concentration,
                 defaults.concentration / kMolPerCm3PerMilliMolar, &problem);
    // Without --diffusion the value is NaN, which is passed on unchanged as knownDiffusion.
    const std::optional<double> diffusion =
        Constant(QStringLiteral("--diffusion"), r.Diffusion,
                 std::numeric_limits<double>::quiet_NaN(), &problem);
    if (!n || !area || !mM || !diffusion)
        return fail(problem, kExitUsage);
    StudyOptions options;
    options.knownDiffusion = *diffusion;
    // With --diffusion-from absent, the option's own default stands; any text other than "anodic"
    // selects the other side.
    if (!r.DiffusionFrom.isEmpty())
        options.anodicGivesDiffusion = r.DiffusionFrom == QLatin1String("anodic");
    const CellConstants constants{*n, *area, *mM * kMolPerCm3PerMilliMolar, defaults.temperature};

    std::vector<StudyRow> rows;
    for (const QString &path : r.Files) {
        QString error;
        // A cycle of 0 or below (not given) reads cycle 1.
        std::optional<StudyRow> row = ReadStudyFile(path, &error, r.Cycle > 0 ? r.Cycle : 1);
        // The first unreadable file fails the whole command with kExitFailed, and no partial table
        // is written.
        if (!row)
            return fail(PathMessage(path, error));
        rows.push_back(*row);
    }
    // stable_sort keeps files of equal speed in the order given on the command line.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const StudyRow &a, const StudyRow &b) { return a.Speed < b.Speed; });
    const StudyResults results = RunStudy(rows, constants, options);
    for (const QString &warning : StudyWarnings(rows, results, constants))
        err << "redoxlab: warning: " << warning << Qt::endl;
    out << StudyTableText(rows, results) << QStringLiteral("\r\n")
        << StudyResultsText(results, constants);
    out.flush();
    return kExitOk;
}

} // namespace redox::cli
