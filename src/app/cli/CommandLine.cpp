/*
 * Turns the program's arguments into a Request: the mode to run and the values that mode reads, or
 * Invalid with a one-line Problem. ParseCommandLine declares every option and then settles the
 * cases in a fixed order: help, version, the study, the plot, the mutually exclusive export,
 * report, simulate, fit and import, and last the window. Stages refuse options of other modes
 * before filling fields, so a misplaced option is reported rather than dropped. The study, plot
 * and fit stages go to helpers that get the parser and the option objects.
 */
#include "app/cli/CommandLine.h"

#include "app/cli/PlotCommand.h"

#include "electrochem/FieldCheck.h"
#include "fit/FitParameters.h"
#include "fit/KindFields.h"
#include "printing/ReportSections.h"
#include "technique/Techniques.h"

#include <QCommandLineParser>

#ifndef REDOX_VERSION
// Without a version supplied by the build, --version prints "redoxlab 0".
#define REDOX_VERSION "0"
#endif

namespace redox::cli
{

namespace
{

using Mode = Request::Mode;

// A Request with every field at its default and only the mode set; Help and Version need nothing
// more.
Request Of(Mode mode)
{
    Request r;
    r.mode = mode;
    return r;
}

// Callers return this as soon as one problem is found, so only the first problem reaches Problem.
Request Invalid(const QString &problem)
{
    Request r;
    r.mode = Mode::Invalid;
    r.Problem = problem;
    return r;
}

// --cycle N: a whole number from 1 on, nothing else ("2.5", "2nd" and "0" are
// refused, never read as part of themselves).
bool ParseCycle(const QString &text, int *cycle)
{
    // Trimming lets " 3 " through, and a failed parse or a number below 1 leaves *cycle as it was.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return false;
    *cycle = n;
    return true;
}

// The study takes its files as plain arguments, a speed each, and nothing
// of the other modes.
Request ParseStudy(const QCommandLineParser &parser,
                   std::initializer_list<const QCommandLineOption *> others,
                   const QCommandLineOption &electrons, const QCommandLineOption &area,
                   const QCommandLineOption &concentration, const QCommandLineOption &diffusion,
                   const QCommandLineOption &dFrom, const QCommandLineOption &cycle)
{
    // The first option in others that is set names the conflict; names().constLast() is the long
    // name, for example "output" for -o.
    for (const QCommandLineOption *o : others)
        if (parser.isSet(*o))
            return Invalid(
                QStringLiteral("--%1 does not go with --study").arg(o->names().constLast()));
    Request r;
    r.mode = Mode::Study;
    // --study is a flag, so the data files are the positional arguments.
    r.Files = parser.positionalArguments();
    if (r.Files.size() < 2)
        return Invalid(QStringLiteral("--study needs two or more data files"));
    // These stay raw text; an unset option gives an empty string, which Request documents as
    // keeping the default.
    r.Electrons = parser.value(electrons);
    r.Area = parser.value(area);
    r.Concentration = parser.value(concentration);
    r.Diffusion = parser.value(diffusion);
    r.DiffusionFrom = parser.value(dFrom);
    // --d-from is checked only when given, so an empty DiffusionFrom means the default choice.
    if (parser.isSet(dFrom) && r.DiffusionFrom != QLatin1String("anodic") &&
        r.DiffusionFrom != QLatin1String("cathodic"))
        return Invalid(
            QStringLiteral("unknown direction \"%1\" for --d-from (anodic or cathodic)")
                .arg(r.DiffusionFrom));
    if (parser.isSet(cycle) && !ParseCycle(parser.value(cycle), &r.Cycle))
        return Invalid(QStringLiteral("--cycle: '%1' is not a cycle number (1, 2, ...)")
                           .arg(parser.value(cycle)));
    return r;
}

// Bundles references to the plot's own options; they point at ParseCommandLine's locals, which
// outlive the call to ParsePlot.
struct PlotOptions {
    const QCommandLineOption &output, &settings, &force, &size, &dpi;
};

// The plot takes its files as plain arguments, the measurement first.
Request ParsePlot(const QCommandLineParser &parser,
                  std::initializer_list<const QCommandLineOption *> others, const PlotOptions &o)
{
    // --cycle is among the others here, unlike with --study, so a plot takes no cycle.
    for (const QCommandLineOption *other : others)
        if (parser.isSet(*other))
            return Invalid(
                QStringLiteral("--%1 does not go with --plot").arg(other->names().constLast()));
    Request r;
    r.mode = Mode::Plot;
    // The first positional file is the measurement and any more are overlays; one file is enough.
    r.Files = parser.positionalArguments();
    if (r.Files.isEmpty())
        return Invalid(QStringLiteral("--plot needs a data file"));
    r.Output = parser.value(o.output);
    if (r.Output.isEmpty())
        return Invalid(QStringLiteral("-o OUT is needed"));
    r.Settings = parser.value(o.settings);
    r.Force = parser.isSet(o.force);
    // ParsePlotSize fills r's size fields; without --size they stay 0, which Request reads as the
    // export dialog's last size.
    if (parser.isSet(o.size) && !ParsePlotSize(parser.value(o.size), r))
        return Invalid(QStringLiteral("--size: '%1' is not WIDTHxHEIGHT in mm or in (85x60mm)")
                           .arg(parser.value(o.size)));
    if (parser.isSet(o.dpi)) {
        bool ok = false;
        // Only a positive integer passes: "300" and " 300 " do, while "0", "-5" and "300dpi" do
        // not.
        r.PlotDpi = parser.value(o.dpi).trimmed().toInt(&ok);
        if (!ok || r.PlotDpi <= 0)
            return Invalid(
                QStringLiteral("--dpi: '%1' is not a resolution in dpi").arg(parser.value(o.dpi)));
    }
    return r;
}

// Bundles references to the fit's own options, which are ParseCommandLine's locals and outlive
// FitRequest.
struct FitOptions {
    const QCommandLineOption &free, &cycle, &range, &sampling, &sameD;
};

// --range LOW,HIGH in mV: two numbers, the first below the second.
bool ParseRange(const QString &text, double *low, double *high)
{
    // Exactly two comma-separated parts: "-200,400" passes, while "400,-200", "5,5" and "1,2,3"
    // are refused.
    const QStringList parts = text.split(u',');
    return parts.size() == 2 && electrochem::StrictNumber(parts[0], low) &&
           electrochem::StrictNumber(parts[1], high) && *low < *high;
}

// Keys are separated by commas; blanks around a key do not count.
Request FitRequest(const QCommandLineParser &parser, const QString &file, const FitOptions &o,
                   Request r)
{
    const QString keys = parser.value(o.free);
    r.mode = Mode::Fit;
    r.File = file;
    // r arrives with Output, Settings and Force already read by the caller, which lets this refuse
    // -o and --force while keeping --settings.
    if (!r.Output.isEmpty() || r.Force)
        return Invalid(
            QStringLiteral("--fit prints its result; -o and --force do not belong to it"));
    // SkipEmptyParts drops the empty part in "a,,b"; the trimmed check below also drops a part of
    // blanks only, as in "a, ,b".
    for (const QString &key : keys.split(u',', Qt::SkipEmptyParts)) {
        if (key.trimmed().isEmpty())
            continue;
        if (!fit::FitParameterNamed(key) && !fit::IsKindFieldKey(key))
            return Invalid(
                QStringLiteral("unknown parameter \"%1\" for --free").arg(key.trimmed()));
        // Each key is kept once: "Rate constant,Rate constant" frees it a single time.
        if (!r.Free.contains(key.trimmed()))
            r.Free << key.trimmed();
    }
    // This is also reached when --free is missing, because value() then gives an empty string.
    if (r.Free.isEmpty())
        return Invalid(QStringLiteral("--fit needs --free with at least one parameter"));
    if (parser.isSet(o.cycle) && !ParseCycle(parser.value(o.cycle), &r.Cycle))
        return Invalid(QStringLiteral("--cycle: '%1' is not a cycle number (1, 2, ...)")
                           .arg(parser.value(o.cycle)));
    if (parser.isSet(o.range) && !ParseRange(parser.value(o.range), &r.RangeLow, &r.RangeHigh))
        return Invalid(QStringLiteral("--range: '%1' is not LOW,HIGH in mV with LOW below HIGH")
                           .arg(parser.value(o.range)));
    // Sampling stays empty unless given, which Request reads as the file's own way of sampling.
    if (parser.isSet(o.sampling)) {
        r.Sampling = parser.value(o.sampling);
        if (r.Sampling != QLatin1String("averaged") && r.Sampling != QLatin1String("end"))
            return Invalid(
                QStringLiteral("unknown sampling \"%1\" (averaged or end)").arg(r.Sampling));
    }
    r.SameDiffusion = parser.isSet(o.sameD);
    return r;
}

} // namespace

// Literal text: an option added to ParseCommandLine appears here only when it is written in by
// hand.
QString HelpText()
{
    return QStringLiteral(
        "Usage: redoxlab [--run] [FILE.rxd]\n"
        "       redoxlab --export FILE.rxd [--format tsv|csv] [-o OUT] [--force]\n"
        "       redoxlab --report FILE.rxd -o OUT.pdf [--sections LIST] [--force]\n"
        "       redoxlab --simulate -o OUT.rxd [--technique cv|lsv|ca|dpv|swv] [--settings INI]\n"
        "                [--force]\n"
        "       redoxlab --study FILE.rxd FILE.rxd... [--electrons N] [--area CM2]\n"
        "                [--concentration MM] [--diffusion CM2S] [--d-from anodic|cathodic]\n"
        "                [--cycle N]\n"
        "       redoxlab --fit FILE.rxd --free KEY,KEY,... [--cycle N] [--range LOW,HIGH]\n"
        "                [--sampling averaged|end] [--same-d] [--settings INI]\n"
        "       redoxlab --import FILE -o OUT.rxd [--settings INI] [--force]\n"
        "       redoxlab --plot FILE.rxd [OVERLAY.rxd...] -o OUT.png|svg|pdf\n"
        "                [--size WIDTHxHEIGHTmm] [--dpi N] [--settings INI] [--force]\n"
        "\n"
        "Without an option the main window opens, with FILE.rxd loaded when given;\n"
        "with --run it starts a measurement with the stored sweep at once.\n"
        "The other modes open no window and need no display.\n"
        "\n"
        "  --export FILE.rxd  write the text export (tsv) or a CSV table with the\n"
        "                     header \"E/mV,I/<unit>,t/s\" (csv), the time of each\n"
        "                     point from the end of the preelectrolysis; to\n"
        "                     standard output without -o\n"
        "  --format tsv|csv   the export's format (default tsv)\n"
        "  --report FILE.rxd  print the report to a PDF file with the stored page\n"
        "                     settings\n"
        "  --sections LIST    the report's sections after its first page, some of\n"
        "                     peaks,flags,cell (study and fit print from the window);\n"
        "                     default: those chosen in the page setup\n"
        "  --simulate         measure the current sweep on the simulated system as\n"
        "                     fast as the computer can and save the data file\n"
        "  --technique cv|lsv|ca|dpv|swv\n"
        "                     what --simulate measures: cyclic voltammetry (the\n"
        "                     default), linear sweep voltammetry,\n"
        "                     chronoamperometry, differential pulse or square\n"
        "                     wave voltammetry, with the settings' texts of it\n"
        "  --fit FILE.rxd     fit the simulated cell to the measurement and print\n"
        "                     \"KEY = value \u00B1 standard error\" per free parameter\n"
        "                     (or \"KEY = not determined: why\", or the bound it\n"
        "                     reached), \"rms = value unit\" in the file's current\n"
        "                     unit, then \"Converged after N iterations.\" or\n"
        "                     \"Stopped after N iterations without converging.\"\n"
        "  --free KEY,...     the parameters --fit frees, by their settings keys:\n"
        "                     Formal potential, Rate constant, Transfer coefficient,\n"
        "                     D ox, Double layer, Uncompensated resistance;\n"
        "                     Background offset, Background slope add a straight\n"
        "                     line to the cell's current (from 0; printed in the\n"
        "                     file's current unit, the slope per V); and\n"
        "                     the settings' cell kind's own fields (for EC:\n"
        "                     Chemical rate constant, Equilibrium constant);\n"
        "                     a value not named keeps the settings' value\n"
        "  --cycle N          fit cycle N alone; the model runs through the cycles\n"
        "                     before it, as the measurement did (default: all);\n"
        "                     with --study: the cycle of each file whose peaks are\n"
        "                     read (default: the first)\n"
        "  --range LOW,HIGH   fit only the points from LOW to HIGH mV\n"
        "  --sampling averaged|end\n"
        "                     how the instrument took each point: the current\n"
        "                     averaged over the step, or sampled at its end\n"
        "                     (default: as the file says; averaged, as this\n"
        "                     program measures, when it says nothing)\n"
        "  --same-d           D red = D ox: D red takes D ox's value, fitted or not\n"
        "  --import FILE      convert another instrument's text export (delimited\n"
        "                     text with named potential and current columns) to a\n"
        "                     data file; every command also reads such exports\n"
        "  --plot FILE.rxd [OVERLAY.rxd...]\n"
        "                     draw the graph as File > Export graph draws it: the\n"
        "                     first file as the measurement, the others as\n"
        "                     overlays, with the graph choices of the settings; the\n"
        "                     format follows OUT's suffix\n"
        "  --size WxHmm       the plot's size, in mm or inches (\"3.3x2.4in\");\n"
        "                     default: the size last asked in the export dialog\n"
        "  --dpi N            a PNG plot's resolution (default: the last asked)\n"
        "  --settings INI     the settings file to take the sweep, simulated cell and\n"
        "                     page settings from (default: the program's own)\n"
        "  --study FILE.rxd...\n"
        "                     scan-rate study of measurements of one couple at\n"
        "                     several sweep speeds: the peak table, D and k0 as\n"
        "                     tab-separated text on standard output\n"
        "  --electrons N, --area CM2, --concentration MM\n"
        "                     the couple's n, the electrode area (cm2) and the bulk\n"
        "                     concentration (mM) for --study (default 1, 0.0707, 1)\n"
        "  --diffusion CM2S   a D known beforehand (cm2/s): --study gives k0 from it\n"
        "                     in place of the D of the peaks\n"
        "  --d-from anodic|cathodic\n"
        "                     the peaks --study takes D from (default: those of\n"
        "                     the form in the bulk: anodic when the run starts\n"
        "                     below the half-wave potential, cathodic above it)\n"
        "  -o, --output OUT   the file to write\n"
        "  --force            overwrite OUT when it exists\n"
        "  -h, --help         show this help\n"
        "  -v, --version      show the program's version\n"
        "\n"
        "Errors are reported on standard error with a non-zero exit status.\n");
}

QString VersionText()
{
    // The macro joins the literal at compile time, so the version text is one constant string.
    return QStringLiteral("redoxlab " REDOX_VERSION "\n");
}

Request ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-output" is read like "--output": a single-dash word is one long option, not a row of
    // letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // No description texts are given, since the help comes from HelpText and not from the parser.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    // A value name makes an option take a value. Options built without one, such as --study and
    // --plot, are flags whose files come as positional arguments.
    const QCommandLineOption exportFile(QStringLiteral("export"), {}, QStringLiteral("FILE"));
    const QCommandLineOption report(QStringLiteral("report"), {}, QStringLiteral("FILE"));
    const QCommandLineOption simulate(QStringLiteral("simulate"), {});
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, {},
                                    QStringLiteral("OUT"));
    const QCommandLineOption settings(QStringLiteral("settings"), {}, QStringLiteral("INI"));
    const QCommandLineOption force(QStringLiteral("force"), {});
    const QCommandLineOption run(QStringLiteral("run"), {});
    const QCommandLineOption study(QStringLiteral("study"), {});
    const QCommandLineOption electrons(QStringLiteral("electrons"), {}, QStringLiteral("N"));
    const QCommandLineOption area(QStringLiteral("area"), {}, QStringLiteral("CM2"));
    const QCommandLineOption concentration(QStringLiteral("concentration"), {},
                                           QStringLiteral("MM"));
    const QCommandLineOption diffusion(QStringLiteral("diffusion"), {}, QStringLiteral("CM2S"));
    const QCommandLineOption dFrom(QStringLiteral("d-from"), {}, QStringLiteral("DIRECTION"));
    const QCommandLineOption fit(QStringLiteral("fit"), {}, QStringLiteral("FILE"));
    const QCommandLineOption free(QStringLiteral("free"), {}, QStringLiteral("KEYS"));
    const QCommandLineOption cycle(QStringLiteral("cycle"), {}, QStringLiteral("N"));
    const QCommandLineOption range(QStringLiteral("range"), {}, QStringLiteral("LOW,HIGH"));
    const QCommandLineOption sampling(QStringLiteral("sampling"), {}, QStringLiteral("HOW"));
    const QCommandLineOption sameD(QStringLiteral("same-d"), {});
    const QCommandLineOption importFile(QStringLiteral("import"), {}, QStringLiteral("FILE"));
    const QCommandLineOption technique(QStringLiteral("technique"), {}, QStringLiteral("KEY"));
    const QCommandLineOption sections(QStringLiteral("sections"), {}, QStringLiteral("LIST"));
    const QCommandLineOption plot(QStringLiteral("plot"), {});
    const QCommandLineOption size(QStringLiteral("size"), {}, QStringLiteral("WxH"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), {}, QStringLiteral("N"));
    parser.addOptions({help,     version, exportFile, report, simulate,  format, output,
                       settings, force,   run,        study,  electrons, area,   concentration,
                       fit,      free,    cycle,      range,  sampling,  sameD,  diffusion, dFrom,
                       importFile, technique, sections, plot, size, dpi});
    // parse() only records errors, such as an unknown option or a missing value, and does not
    // exit, so the caller decides what to print and the exit status.
    if (!parser.parse(arguments))
        return Invalid(parser.errorText());

    // Help and version win over everything else: "--help --export x --study" gives the help
    // without further checks.
    if (parser.isSet(help))
        return Of(Mode::Help);
    if (parser.isSet(version))
        return Of(Mode::Version);
    // The study is settled before the check below, which refuses the study's own options in every
    // other mode.
    if (parser.isSet(study))
        return ParseStudy(parser,
                          {&exportFile, &report, &simulate, &format, &output, &settings, &force,
                           &run, &fit, &free, &range, &sampling, &sameD, &importFile,
                           &technique, &sections},
                          electrons, area, concentration, diffusion, dFrom, cycle);
    for (const QCommandLineOption *o : {&electrons, &area, &concentration, &diffusion, &dFrom})
        if (parser.isSet(*o))
            return Invalid(QStringLiteral("--%1 belongs to --study").arg(o->names().constLast()));
    // For the plot, output, settings and force are its own options, so they are not in its list of
    // others.
    if (parser.isSet(plot))
        return ParsePlot(parser,
                         {&exportFile, &report, &simulate, &format, &run, &fit, &free, &cycle,
                          &range, &sampling, &sameD, &importFile, &technique},
                         {output, settings, force, size, dpi});
    for (const QCommandLineOption *o : {&size, &dpi})
        if (parser.isSet(*o))
            return Invalid(QStringLiteral("--%1 belongs to --plot").arg(o->names().constLast()));
    // --technique and --sections are refused here unless their mode is set; a set mode still has
    // to pass the exclusion count below.
    if (parser.isSet(technique) && !parser.isSet(simulate))
        return Invalid(QStringLiteral("--technique belongs to --simulate"));
    if (parser.isSet(sections) && !parser.isSet(report))
        return Invalid(QStringLiteral("--sections belongs to --report"));

    Request r;
    // Study and plot have returned by now, so these five are the modes left that cannot be
    // combined.
    const int modes = int(parser.isSet(exportFile)) + int(parser.isSet(report)) +
                      int(parser.isSet(simulate)) + int(parser.isSet(fit)) +
                      int(parser.isSet(importFile));
    if (modes > 1)
        return Invalid(QStringLiteral(
            "--export, --report, --simulate, --fit and --import exclude each other"));
    // The message names --study for --cycle because the study also takes it.
    if (!parser.isSet(fit))
        for (const QCommandLineOption *o : {&free, &cycle, &range, &sampling, &sameD})
            if (parser.isSet(*o))
                return Invalid(QStringLiteral("--%1 belongs to --fit%2")
                                   .arg(o->names().constLast(),
                                        o == &cycle ? QStringLiteral(" or --study") : QString()));
    const QStringList positional = parser.positionalArguments();
    // With no mode set, the result is the window, once no option that needs a mode has been given.
    if (modes == 0) {
        // Options of a mode without the mode are a mistake, not a window.
        const std::pair<const QCommandLineOption *, const char *> modesOf[] = {
            {&format, "--export"},
            {&output, "--export, --report, --simulate or --import"},
            {&settings, "--export, --report, --simulate, --fit or --import"},
            {&force, "--export, --report, --simulate or --import"}};
        for (const auto &[o, modesText] : modesOf)
            if (parser.isSet(*o))
                return Invalid(QStringLiteral("--%1 needs %2")
                                   .arg(o->names().constLast(), QLatin1String(modesText)));
        // The window loads one file; value(0) below gives an empty File when none is named.
        if (positional.size() > 1)
            return Invalid(QStringLiteral("only one file can be opened"));
        r.File = positional.value(0);
        r.Run = parser.isSet(run);
        return r;
    }
    // --run is only for the window, so it is refused with any mode.
    if (parser.isSet(run))
        return Invalid(QStringLiteral("--run opens the window: it excludes --export, --report, "
                                      "--simulate and --fit, and --import too"));
    // These modes take their file as the option's value, so any plain argument is left over:
    // "--export a.rxd b.rxd" reports b.rxd.
    if (!positional.isEmpty())
        return Invalid(QStringLiteral("unexpected argument \"%1\"").arg(positional.first()));

    // These are filled before branching so that the fit stage receives them in r and can refuse -o
    // and --force.
    r.Output = parser.value(output);
    r.Settings = parser.value(settings);
    r.Force = parser.isSet(force);
    if (parser.isSet(exportFile)) {
        r.mode = Mode::Export;
        r.File = parser.value(exportFile);
        if (parser.isSet(format))
            r.Format = parser.value(format);
        // Format starts as "tsv" in Request, so without --format the check passes.
        if (r.Format != QLatin1String("tsv") && r.Format != QLatin1String("csv"))
            return Invalid(QStringLiteral("unknown format \"%1\" (tsv or csv)").arg(r.Format));
        return r;
    }
    // Export has already returned, so any --format that reaches this line sits with another mode.
    if (parser.isSet(format))
        return Invalid(QStringLiteral("--format belongs to --export"));
    if (parser.isSet(fit))
        return FitRequest(parser, parser.value(fit), {free, cycle, range, sampling, sameD}, r);
    // With exactly one mode set, and export and fit already gone, simulate is the remaining case.
    r.mode = parser.isSet(report)       ? Mode::Report
             : parser.isSet(importFile) ? Mode::Import
                                        : Mode::Simulate;
    if (r.mode == Mode::Report) {
        r.File = parser.value(report);
        if (parser.isSet(sections)) {
            QStringList unknown;
            // ParseSectionChoice collects the names it does not know, and only the first one is
            // reported.
            ParseSectionChoice(parser.value(sections), &unknown);
            if (!unknown.isEmpty())
                return Invalid(
                    QStringLiteral("unknown section \"%1\" (peaks, study, fit, flags, cell)")
                        .arg(unknown.first()));
            // The optional is set only when --sections was given, so the report falls back to the
            // page setup's choice just when the option is absent.
            r.Sections = parser.value(sections);
        }
    }
    if (r.mode == Mode::Import)
        r.File = parser.value(importFile);
    if (parser.isSet(technique)) {
        r.Technique = parser.value(technique);
        // An unknown key gets a message that lists every known key, joined with commas.
        if (!TechniqueByKey(r.Technique)) {
            QStringList keys;
            for (const Technique *known : Techniques())
                keys << known->Key();
            return Invalid(QStringLiteral("unknown technique \"%1\" (%2)")
                               .arg(r.Technique, keys.join(QStringLiteral(", "))));
        }
    }
    // Export and fit returned earlier, so only report, import and simulate reach this line, and
    // each needs an output file.
    if (r.Output.isEmpty())
        return Invalid(QStringLiteral("-o OUT is needed"));
    return r;
}

} // namespace redox::cli
