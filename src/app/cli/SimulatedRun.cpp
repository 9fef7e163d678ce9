#include "app/cli/SimulatedRun.h"

#include "app/InstrumentRunDevice.h"
#include "app/cli/OpenedMeasurement.h"
#include "graph/GraphScaling.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "measurement/MeasurementRun.h"
#include "measurement/SweepEdits.h"

namespace redox::cli
{

namespace
{

constexpr int kPlotWidth = 1000;
constexpr int kPlotHeight = 700;

// Nobody watches a windowless run: the panels go nowhere.
class QuietListener final : public RunListener
{
  public:
    QuietListener(const MainSettings &settings, QString unit)
        : settings_(settings), unit_(std::move(unit))
    {
    }
    void SetPanel(Panel, const QString &) override {}
    void DrawPoint(double, double) override {}
    void RunStopped(bool) override {}
    QString PrePotText() const override { return settings_.PrePot; }
    QString CurrentUnitText() const override { return unit_; }
    bool StopOnChecked() const override { return settings_.ElectrodesOn; }

  private:
    const MainSettings &settings_;
    QString unit_;
};

} // namespace

MeasurementText SimulatedMeasurement::Text() const
{
    MeasurementText m;
    m.Parameters = Parameters;
    m.Description = Description;
    m.RunStartText = RunStartText;
    m.Points = std::span<const DataPoint>(Points);
    m.PointCount = PointCount;
    m.CurrentUnitFactor = CurrentUnitFactor;
    m.PotentialDigits = PotentialDigits;
    m.CurrentDigits = CurrentDigits;
    return m;
}

std::optional<SimulatedMeasurement> SimulateSweep(const MainSettings &settings,
                                                  const QStringList &description,
                                                  const sim::SimulatorSettings &simulator,
                                                  int model, const QString &calibrationDir,
                                                  const QString &runStartText, QString *error)
{
    SimulatedMeasurement result;
    ParameterTexts &p = result.Parameters;
    p.CurrMinEdit = settings.CMin;
    p.CurrMaxEdit = settings.CMax;
    const int unitIndex = CurrentUnitIndex(settings.CUnits);
    p.CurrUnitBox = unitIndex >= 0 ? settings.CUnits : QStringLiteral("pA");
    p.DampingEdit = settings.Damping;
    const QStringList dampingUnits{QStringLiteral("%"), QStringLiteral("ms"), QStringLiteral("s")};
    if (dampingUnits.contains(settings.DampingUnits))
        p.DampingBox = settings.DampingUnits;
    p.PotStartEdit = settings.PStart;
    p.PotEndEdit = settings.PEnd;
    p.PotMinEdit = settings.PMin;
    p.PotMaxEdit = settings.PMax;
    p.StartDirection = settings.StartDirection;
    p.SweepEdit = settings.SweepSpeed;
    p.PotStepEdit = settings.PotentialStep;
    p.CyclesEdit = settings.Cycles;
    result.Description = description;
    result.RunStartText = runStartText;

    SweepParameters sweep;
    TakeSweepTexts(p.SweepEdit, p.PotStepEdit, p.CyclesEdit, settings.PrePot, settings.PreTime,
                   sweep);

    GraphState graph;
    AxisLabels labels;
    XYFactors(AxisTexts{p.PotStartEdit, p.PotEndEdit, p.PotMinEdit, p.PotMaxEdit, p.CurrMinEdit,
                        p.CurrMaxEdit, std::max(0, unitIndex)},
              sweep.PotStep, kPlotWidth, kPlotHeight, graph, labels);

    // Without a PC clock the simulated boards keep their own time, which
    // moves only as the bus is used: the run never waits for the wall clock.
    sim::SimulatedSystem system;
    system.setModel(model);
    system.apply(simulator);
    sim::SimClock clock(system.time());
    Instrument instrument(system, calibrationDir);
    instrument.setDataAddress(system.dataAddress());
    instrument.SelDeviceChange(model);
    InstrumentRunDevice device(instrument);
    DataSet data;
    QuietListener listener(settings, p.CurrUnitBox);
    MeasurementRun run(data, sweep, graph, device, clock, listener);

    const bool startMax = settings.StartDirection == 1;
    if (QString problem = run.CheckParameters(startMax); !problem.isEmpty()) {
        *error = problem;
        return std::nullopt;
    }
    if (QString refused = run.Start(startMax, settings.ElectrodeSystem, runStartText);
        !refused.isEmpty()) {
        *error = refused;
        return std::nullopt;
    }
    while (run.Running())
        run.Tick();

    result.Points = std::move(data.Points);
    result.PointCount = data.PointCount;
    result.CurrentUnitFactor = graph.CurrentUnitFactor;
    result.PotentialDigits = graph.PotentialDigits;
    result.CurrentDigits = graph.CurrentDigits;
    return result;
}

} // namespace redox::cli
