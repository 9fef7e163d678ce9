#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

namespace redox::cli
{

// What the program was asked on its command line. Window: no command-line
// mode, so the main window opens (with File, when one was named).
struct Request {
    enum class Mode {
        Window, Help, Version, Export, Report, Simulate, Study, Fit, Import, Plot, Invalid
    };
    Mode mode = Mode::Window;
    QString File;   // the data file to open, export, report or import
    QString Output; // -o; empty: an export goes to standard output
    QString Format = QStringLiteral("tsv");
    QString Settings; // --settings; empty: the program's settings file
    QString Technique = QStringLiteral("cv"); // --technique: the key --simulate measures with
    bool Force = false;
    bool Run = false;  // --run: the window starts a measurement at once
    QStringList Files; // --study: the measurements, one a speed; --plot: the measurement, then overlays
    // --plot: --size (0: the size last asked in the export dialog) and --dpi (0: likewise).
    double PlotWidth = 0, PlotHeight = 0;
    bool PlotInches = false;
    int PlotDpi = 0;
    // --study: n, area in cm2, concentration in mM; empty keeps the default.
    QString Electrons, Area, Concentration;
    QString DiffusionFrom; // --d-from: "anodic" or "cathodic"; empty: the first wave's
    QString Diffusion; // --diffusion: a D known (cm2/s) for k0; empty: the peaks' D
    QStringList Free;  // --free: the settings keys of the parameters to fit
    int Cycle = 0; // --cycle: the one cycle --fit fits, or --study reads; 0: every / the first
    // --range: the potentials (mV) --fit fits between; infinite when not given.
    double RangeLow = -std::numeric_limits<double>::infinity();
    double RangeHigh = std::numeric_limits<double>::infinity();
    QString Sampling;           // --sampling: "averaged" or "end"; empty: as the file was measured
    bool SameDiffusion = false; // --same-d: "D red = D ox" while --fit fits
    // --sections: the report's optional sections ("peaks,flags,..."); unset:
    // those the page setup keeps.
    std::optional<QString> Sections;
    QString Problem;            // why the command line is Invalid
};

// arguments as QCoreApplication::arguments() gives them, the program first.
// Needs no application object, so main() can decide which one to create.
Request ParseCommandLine(const QStringList &arguments);

QString HelpText();
QString VersionText();

// Exit statuses of the command-line modes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

} // namespace redox::cli
