/*
 * Dispatches a parsed command-line request to the windowless command it names and returns the exit
 * status. Help, version, usage errors and studies are answered before any settings file is looked
 * for. Every other mode first resolves the settings file and refuses an unusable output path. It
 * then reads the settings once and runs the export, report, fit, import, plot or simulation. Each
 * failure is reported on err as one line starting with "redoxlab: ".
 */
#include "app/cli/RunCommandLine.h"

#include "app/MainSettings.h"
#include "app/cli/CsvExport.h"
#include "app/cli/FitFile.h"
#include "app/cli/OpenedMeasurement.h"
#include "app/cli/PathMessage.h"
#include "app/cli/PlotCommand.h"
#include "app/cli/ReportPdf.h"
#include "app/cli/SimulatedRun.h"
#include "app/cli/StudyCommand.h"
#include "common/AtomicWrite.h"
#include "common/DateTimeText.h"
#include "common/FileIdentity.h"
#include "common/ProfileFile.h"
#include "files/DataFile.h"
#include "files/TextExport.h"
#include "instrument/InstrumentModel.h"
#include "technique/Techniques.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

namespace redox::cli
{

namespace
{

using Mode = Request::Mode;

// Writes one prefixed error line and returns the status, so each failure is a single return
// statement.
int Fail(QTextStream &err, const QString &text, int status = kExitFailed)
{
    err << "redoxlab: " << text << Qt::endl;
    return status;
}

// The settings file the request names, or the one the window would read.
QString SettingsPathOf(const Request &r, const QString &defaultConfigDir)
{
    // Without --settings, the path is the default settings file under the configuration folder.
    return r.Settings.isEmpty() ? SettingsFileName(defaultConfigDir) : r.Settings;
}

// A folder is never a file to write, nor a file the command reads (by any
// name: a link, a hard link, another spelling of its folder), --force or
// not; an existing file is kept unless the caller said --force.
QString OutputProblem(const Request &r, const QString &settingsPath)
{
    const QFileInfo info(r.Output);
    // Compares the output with the data file, the settings file and every plot input by file
    // identity, not by spelling; empty names are skipped.
    for (const QString &input : QStringList{r.File, settingsPath} + r.Files)
        if (!input.isEmpty() && SameFile(input, r.Output))
            return QStringLiteral("%1 is the %2 file being read: choose another output")
                .arg(r.Output, input == settingsPath ? QStringLiteral("settings") : QStringLiteral("data"));
    // This test comes after the identity test and before the exists test, so a folder is refused
    // even with --force.
    if (info.isDir())
        return QStringLiteral("%1 is a folder").arg(r.Output);
    if (info.exists() && !r.Force)
        return QStringLiteral("%1 exists; add --force to overwrite it").arg(r.Output);
    return {};
}

int Export(const Request &r, const MainSettings &settings, QTextStream &out, QTextStream &err)
{
    QString error;
    const auto opened = OpenMeasurement(r.File, settings, &error);
    if (!opened)
        return Fail(err, PathMessage(r.File, error));
    const SavedMeasurement text = opened->Text();
    // Any format other than "csv" gives the plain text export.
    const QByteArray bytes =
        r.Format == QLatin1String("csv") ? CsvExportBytes(text) : TextExportBytes(text);
    // Without -o the bytes are decoded from UTF-8 and written to out.
    if (r.Output.isEmpty()) {
        out << QString::fromUtf8(bytes);
        return kExitOk;
    }
    // A write failure names the output path once.
    if (!WriteFileAtomic(r.Output, bytes, &error))
        return Fail(err, PathMessage(r.Output, error));
    return kExitOk;
}

int Report(const Request &r, const MainSettings &settings, const ProfileFile &file,
           QTextStream &err)
{
    QString error;
    const auto opened = OpenMeasurement(r.File, settings, &error);
    if (!opened)
        return Fail(err, PathMessage(r.File, error));
    const PageSettings page = PageSettings::Read(file);
    ReportData data = ReportOfFile(r.File, *opened, file);
    // A --sections choice replaces the one stored with the page settings; without it the stored
    // choice applies.
    data.Sections = ChosenSections(
        data.Sections, r.Sections ? ParseSectionChoice(*r.Sections) : page.Sections);
    // WriteReportPdf's reason is passed on as it is, with no path added.
    if (!WriteReportPdf(data, page, r.Output, &error))
        return Fail(err, error);
    return kExitOk;
}

// Another instrument's export (or a data file) saved as a data file.
int Import(const Request &r, const MainSettings &settings, QTextStream &err)
{
    QString error;
    const auto opened = OpenMeasurement(r.File, settings, &error);
    if (!opened)
        return Fail(err, PathMessage(r.File, error));
    SavedMeasurement text = opened->Text();
    // Text() leaves out the flag lines, so they are copied here to keep them in the saved file.
    text.FlagLines = opened->FlagLines;
    if (!SaveDataFile(r.Output, text, &error))
        return Fail(err, PathMessage(r.Output, error));
    return kExitOk;
}

int Simulate(const Request &r, const MainSettings &settings, const ProfileFile &file,
             const QString &settingsPath, QTextStream &err)
{
    sim::SimulatorSettings simulator;
    simulator.load(file);
    // As in the fit, an unknown model number falls back to 0.
    int model = file.ReadInteger(QStringLiteral("Setup"), QStringLiteral("Selected device"), 0);
    if (!IsValidModel(model))
        model = 0;
    // The calibration files sit beside the settings file they belong to.
    const QString calibrationDir = QFileInfo(settingsPath).absolutePath() + u'/';
    // The run start is stamped with the current time, written in the system locale's form.
    const QString started = RunStartDateTimeText(QDateTime::currentDateTime(), QLocale::system());
    QString error;
    // Progress goes to err, one line each time a new percentage is reported. r.Technique must be a
    // key that TechniqueByKey finds, since its result is dereferenced.
    const auto measured = SimulateSweep(
        settings, ReadDescription(file), simulator, model, calibrationDir, started, &error,
        [&err](int percent) { err << "redoxlab: simulating, " << percent << " %" << Qt::endl; },
        *TechniqueByKey(r.Technique));
    if (!measured)
        return Fail(err, error);
    // The file keeps the flags; the caller hears what the window would say.
    if (!measured->FlagMessage.isEmpty())
        err << "redoxlab: " << measured->FlagMessage << Qt::endl;
    if (!SaveDataFile(r.Output, measured->Text(), &error))
        return Fail(err, PathMessage(r.Output, error));
    return kExitOk;
}

} // namespace

int RunCommandLine(const Request &r, const QString &defaultConfigDir, QTextStream &out,
                   QTextStream &err)
{
    // These modes need no settings file, so they return before one is resolved.
    switch (r.mode) {
    case Mode::Help:
        out << HelpText();
        return kExitOk;
    case Mode::Version:
        out << VersionText();
        return kExitOk;
    case Mode::Invalid:
        // Usage problems return kExitUsage, not kExitFailed.
        return Fail(err, r.Problem + QStringLiteral(" (see redoxlab --help)"), kExitUsage);
    case Mode::Window:
        return Fail(err, QStringLiteral("no command-line mode was asked"), kExitUsage);
    case Mode::Study:
        return RunStudyCommand(r, out, err);
    default:
        break;
    }

    const QString settingsPath = SettingsPathOf(r, defaultConfigDir);
    // Only a settings file named on the command line must exist; the default path is not checked.
    if (!r.Settings.isEmpty() && !QFileInfo(r.Settings).isFile())
        return Fail(err, QStringLiteral("%1: no such settings file").arg(r.Settings));
    // An unusable output stops the command before the settings are read or any data file is
    // opened.
    if (!r.Output.isEmpty())
        if (const QString problem = OutputProblem(r, settingsPath); !problem.isEmpty())
            return Fail(err, problem);
    const ProfileFile file(settingsPath);
    const MainSettings settings = ReadMainSettings(file);

    if (r.mode == Mode::Export)
        return Export(r, settings, out, err);
    if (r.mode == Mode::Report)
        return Report(r, settings, file, err);
    if (r.mode == Mode::Fit)
        return FitFile(r, settings, file, out, err);
    if (r.mode == Mode::Import)
        return Import(r, settings, err);
    if (r.mode == Mode::Plot)
        return RunPlotCommand(r, settings, file, err);
    // Every mode not handled above reaches Simulate, so a new mode must be dispatched before this
    // line.
    return Simulate(r, settings, file, settingsPath, err);
}

} // namespace redox::cli
