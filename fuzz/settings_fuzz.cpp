// The settings file as the program starts from it: the profile reader, then
// every typed reader that takes its values (main window, page setup, graph
// colours, recent files, description, simulator) and the checks those values
// go through before a run, without a window. What the readers give is
// written to a new file; read and written once more it gives the same bytes.
#include "FuzzCheck.h"

#include "app/MainSettings.h"
#include "app/RecentFileList.h"
#include "common/ProfileFile.h"
#include "graph/GraphColors.h"
#include "graph/GraphScaling.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "technique/cv/CvPlan.h"
#include "measurement/SweepEdits.h"
#include "printing/PageSettings.h"

#include <QFile>
#include <QGuiApplication>

#include <cmath>

using namespace redox;

namespace
{

// Fonts need the application object; no window is ever shown.
void needApplication()
{
    static int argc = 1;
    static char name[] = "settings_fuzz";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

struct AllSettings {
    MainSettings main;
    QStringList description;
    PageSettings page;
    GraphColors colors;
    RecentFileList recent;
    sim::SimulatorSettings simulator;
};

AllSettings readAll(const ProfileFile &file)
{
    AllSettings s;
    s.main = ReadMainSettings(file);
    s.description = ReadDescription(file);
    s.page = PageSettings::Read(file);
    s.colors = ReadGraphColors(file);
    s.recent.Read(file);
    s.simulator.load(file);
    return s;
}

QByteArray writtenBytes(const AllSettings &s, const QString &path)
{
    QFile::remove(path);
    ProfileFile file(path);
    WriteMainSettings(file, s.main);
    WriteDescription(file, s.description);
    s.page.Write(file);
    WriteGraphColors(file, s.colors);
    s.recent.Write(file);
    s.simulator.save(file);
    FUZZ_CHECK(file.UpdateFile());
    QFile written(path);
    FUZZ_CHECK(written.open(QIODevice::ReadOnly));
    return written.readAll();
}

void checkProfile(const ProfileFile &file)
{
    for (const QString &section : {QStringLiteral("Setup"), QStringLiteral("Info"),
                                   QStringLiteral("Page setup"), QStringLiteral("Simulator")}) {
        for (const QString &key : file.ReadSection(section)) {
            const QString value = file.ReadString(section, key, QString());
            FUZZ_CHECK(value.size() <= ProfileFile::MaxValueLength);
            FUZZ_CHECK(file.ValueLength(section, key) >= value.size());
        }
    }
}

// The values a run is started from, as the window's edits take them.
void checkRunValues(const MainSettings &m)
{
    SweepParameters sweep;
    TakeSweepTexts(m.SweepSpeed, m.PotentialStep, m.Cycles, m.PrePot, m.PreTime, sweep);
    FUZZ_CHECK(std::isfinite(sweep.MeasPeriod) && sweep.MeasPeriod >= 0);
    FUZZ_CHECK(std::isfinite(sweep.PrePot) && std::isfinite(sweep.PreTime));

    int unit = 0;
    while (unit < 5 && m.CUnits != QLatin1String(CurrentUnitNames[unit]))
        ++unit;
    GraphState graph;
    AxisLabels labels;
    const LimitTexts texts{m.PStart, m.PEnd, m.PMin, m.PMax, m.CMin, m.CMax, unit % 5};
    const SweepLimits limits = SweepLimitsOf(texts, sweep.PotStep);
    XYFactors(limits, texts, 1000, 700, graph, labels);
    FUZZ_CHECK(std::isfinite(graph.PotentialScale) && std::isfinite(graph.CurrentScale));
    FUZZ_CHECK(std::isfinite(graph.CurrentUnitFactor) && graph.CurrentUnitFactor > 0);
    const QStringList dampingUnits{QStringLiteral("%"), QStringLiteral("ms"), QStringLiteral("s")};
    const double damping =
        DampingCoefficient(m.Damping, int(dampingUnits.indexOf(m.DampingUnits)), sweep.MeasPeriod);
    FUZZ_CHECK(damping >= 0 && damping <= 1);
    const RunPlan plan = PlanRun(sweep, limits, m.StartDirection == 1);
    FUZZ_CHECK(!plan.problem.isEmpty() ||
               (plan.plannedPoints >= 1 && plan.plannedPoints <= MaxRunPoints));
}

void checkPage(const PageSettings &page)
{
    FUZZ_CHECK(page.Orientation >= -1 && page.Orientation <= 1);
    FUZZ_CHECK(page.CurveWidth >= 1 && page.CurveWidth <= 20);
    const int points = FontPointSize(page.Font);
    FUZZ_CHECK(points >= 1 && points <= kMaxFontPointSize);
}

// The simulated cell the settings describe, switched on and read a few
// times: absurd parameters must give readings, not undefined arithmetic.
void runSimulatedCell(const sim::SimulatorSettings &simulator, int model)
{
    sim::SimulatedSystem system;
    system.setModel(model);
    system.apply(simulator);
    Instrument instrument(system, fuzz::ScratchFolder() + QStringLiteral("no-calibration/"));
    instrument.setDataAddress(system.dataAddress());
    instrument.SelDeviceChange(model);
    instrument.PotentiostatOn(2, 1e-3, 2.0, 0.1);
    for (double volts : {0.1, -0.4, 0.8}) {
        instrument.PotentiostatSetPotential(volts);
        FUZZ_CHECK(std::isfinite(instrument.PotentiostatGetCurrent()));
    }
    instrument.PotentiostatOff();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    needApplication();
    const QString path = fuzz::WriteScratchFile(QStringLiteral("settings.ini"), data, size);
    const ProfileFile file(path);
    checkProfile(file);

    const AllSettings settings = readAll(file);
    checkRunValues(settings.main);
    checkPage(settings.page);
    FUZZ_CHECK(settings.recent.Files().size() <= RecentFileList::MaxFiles);
    int model = file.ReadInteger(QStringLiteral("Setup"), QStringLiteral("Selected device"), 0);
    if (!IsValidModel(model))
        model = 0;
    runSimulatedCell(settings.simulator, model);

    const QString first = fuzz::ScratchFolder() + QStringLiteral("first.ini");
    const QString second = fuzz::ScratchFolder() + QStringLiteral("second.ini");
    const QByteArray written = writtenBytes(settings, first);
    const ProfileFile again(first);
    FUZZ_CHECK(writtenBytes(readAll(again), second) == written);
    return 0;
}
