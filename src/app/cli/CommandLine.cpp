#include "app/cli/CommandLine.h"

#include "fit/FitParameters.h"

#include <QCommandLineParser>

#ifndef REDOX_VERSION
#define REDOX_VERSION "0"
#endif

namespace redox::cli
{

namespace
{

using Mode = Request::Mode;

Request Of(Mode mode)
{
    Request r;
    r.mode = mode;
    return r;
}

Request Invalid(const QString &problem)
{
    Request r;
    r.mode = Mode::Invalid;
    r.Problem = problem;
    return r;
}

// Keys are separated by commas; blanks around a key do not count.
Request FitRequest(const QString &file, const QString &keys, Request r)
{
    r.mode = Mode::Fit;
    r.File = file;
    if (!r.Output.isEmpty() || r.Force)
        return Invalid(
            QStringLiteral("--fit prints its result; -o and --force do not belong to it"));
    for (const QString &key : keys.split(u',', Qt::SkipEmptyParts)) {
        if (key.trimmed().isEmpty())
            continue;
        if (!fit::FitParameterNamed(key))
            return Invalid(
                QStringLiteral("unknown parameter \"%1\" for --free").arg(key.trimmed()));
        if (!r.Free.contains(key.trimmed()))
            r.Free << key.trimmed();
    }
    if (r.Free.isEmpty())
        return Invalid(QStringLiteral("--fit needs --free with at least one parameter"));
    return r;
}

} // namespace

QString HelpText()
{
    return QStringLiteral(
        "Usage: redoxlab [FILE.rxd]\n"
        "       redoxlab --export FILE.rxd [--format tsv|csv] [-o OUT] [--force]\n"
        "       redoxlab --report FILE.rxd -o OUT.pdf [--force]\n"
        "       redoxlab --simulate -o OUT.rxd [--settings INI] [--force]\n"
        "       redoxlab --fit FILE.rxd --free KEY,KEY,... [--settings INI]\n"
        "\n"
        "Without an option the main window opens, with FILE.rxd loaded when given.\n"
        "The other modes open no window and need no display.\n"
        "\n"
        "  --export FILE.rxd  write the text export (tsv) or a CSV table with the\n"
        "                     header \"E/mV,I/<unit>\" (csv); to standard output\n"
        "                     without -o\n"
        "  --format tsv|csv   the export's format (default tsv)\n"
        "  --report FILE.rxd  print the report to a PDF file with the stored page\n"
        "                     settings\n"
        "  --simulate         measure the current sweep on the simulated system as\n"
        "                     fast as the computer can and save the data file\n"
        "  --fit FILE.rxd     fit the simulated cell to the measurement and print\n"
        "                     \"KEY = value \u00B1 standard error\" per free parameter,\n"
        "                     then \"rms = value\" in the file's current unit\n"
        "  --free KEY,...     the parameters --fit frees, by their settings keys:\n"
        "                     Formal potential, Rate constant, Transfer coefficient,\n"
        "                     D ox, Double layer, Uncompensated resistance\n"
        "  --settings INI     the settings file to take the sweep, simulated cell and\n"
        "                     page settings from (default: the program's own)\n"
        "  -o, --output OUT   the file to write\n"
        "  --force            overwrite OUT when it exists\n"
        "  -h, --help         show this help\n"
        "  -v, --version      show the program's version\n"
        "\n"
        "Errors are reported on standard error with a non-zero exit status.\n");
}

QString VersionText()
{
    return QStringLiteral("redoxlab " REDOX_VERSION "\n");
}

Request ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption exportFile(QStringLiteral("export"), {}, QStringLiteral("FILE"));
    const QCommandLineOption report(QStringLiteral("report"), {}, QStringLiteral("FILE"));
    const QCommandLineOption simulate(QStringLiteral("simulate"), {});
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, {},
                                    QStringLiteral("OUT"));
    const QCommandLineOption settings(QStringLiteral("settings"), {}, QStringLiteral("INI"));
    const QCommandLineOption force(QStringLiteral("force"), {});
    const QCommandLineOption fit(QStringLiteral("fit"), {}, QStringLiteral("FILE"));
    const QCommandLineOption free(QStringLiteral("free"), {}, QStringLiteral("KEYS"));
    parser.addOptions(
        {help, version, exportFile, report, simulate, format, output, settings, force, fit, free});
    if (!parser.parse(arguments))
        return Invalid(parser.errorText());

    if (parser.isSet(help))
        return Of(Mode::Help);
    if (parser.isSet(version))
        return Of(Mode::Version);

    Request r;
    const int modes = int(parser.isSet(exportFile)) + int(parser.isSet(report)) +
                      int(parser.isSet(simulate)) + int(parser.isSet(fit));
    if (modes > 1)
        return Invalid(
            QStringLiteral("--export, --report, --simulate and --fit exclude each other"));
    if (parser.isSet(free) && !parser.isSet(fit))
        return Invalid(QStringLiteral("--free belongs to --fit"));
    const QStringList positional = parser.positionalArguments();
    if (modes == 0) {
        // Options of a mode without the mode are a mistake, not a window.
        for (const QCommandLineOption *o : {&format, &output, &settings, &force})
            if (parser.isSet(*o))
                return Invalid(QStringLiteral("--%1 needs --export, --report or --simulate")
                                   .arg(o->names().constLast()));
        if (positional.size() > 1)
            return Invalid(QStringLiteral("only one file can be opened"));
        r.File = positional.value(0);
        return r;
    }
    if (!positional.isEmpty())
        return Invalid(QStringLiteral("unexpected argument \"%1\"").arg(positional.first()));

    r.Output = parser.value(output);
    r.Settings = parser.value(settings);
    r.Force = parser.isSet(force);
    if (parser.isSet(exportFile)) {
        r.mode = Mode::Export;
        r.File = parser.value(exportFile);
        if (parser.isSet(format))
            r.Format = parser.value(format);
        if (r.Format != QLatin1String("tsv") && r.Format != QLatin1String("csv"))
            return Invalid(QStringLiteral("unknown format \"%1\" (tsv or csv)").arg(r.Format));
        return r;
    }
    if (parser.isSet(format))
        return Invalid(QStringLiteral("--format belongs to --export"));
    if (parser.isSet(fit))
        return FitRequest(parser.value(fit), parser.value(free), r);
    r.mode = parser.isSet(report) ? Mode::Report : Mode::Simulate;
    if (r.mode == Mode::Report)
        r.File = parser.value(report);
    if (r.Output.isEmpty())
        return Invalid(QStringLiteral("-o OUT is needed"));
    return r;
}

} // namespace redox::cli
