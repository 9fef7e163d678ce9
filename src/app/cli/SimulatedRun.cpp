/*
 * Runs a measurement on the simulated instrument without a window and returns what a data file
 * saves. SimulateSweep builds the experiment as the window holds it after start-up. It joins the
 * simulated system, instrument, device, clock and a QuietListener into a MeasurementRun, and
 * refuses runs that fail their checks or would take too long. It then ticks the run to its end and
 * moves the points and flags into a SimulatedMeasurement, whose Text() gives the view the file
 * writers take.
 */
#include "app/cli/SimulatedRun.h"

#include "app/ExperimentSettings.h"
#include "app/InstrumentRunDevice.h"
#include "app/RunClipAdvice.h"
#include "app/cli/OpenedMeasurement.h"
#include "common/NumberText.h"
#include "files/ExperimentFile.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "measurement/MeasurementRun.h"
#include "measurement/PointFlagStore.h"
#include "technique/Technique.h"

namespace redox::cli
{

namespace
{


// Runs shorter than this (in simulated time) end before anyone waits for them.
constexpr double kProgressFromSeconds = 300;

// Hours with one decimal, so 5400 s gives "1.5 hours"; from 1e7 s upward a fixed text is used
// instead.
QString HoursText(double seconds)
{
    return seconds < 1e7 ? FixedText(seconds / 3600, 1) + QStringLiteral(" hours")
                         : QStringLiteral("over 2700 hours");
}

// Nobody watches a windowless run: the panels go nowhere.
class QuietListener final : public RunListener
{
  public:
    // Keeps a reference to settings, which must outlive the listener; in SimulateSweep both live
    // until the function returns.
    QuietListener(const MainSettings &settings, QString unit)
        : settings_(settings), unit_(std::move(unit))
    {
    }
    void SetPanel(Panel, const QString &) override {}
    void DrawPoint(double, double) override {}
    // Only the value from the last stop is kept; SimulateSweep reads it after the loop.
    void RunStopped(bool tooFast) override { tooFast_ = tooFast; }
    QString PrePotText() const override { return settings_.PrePot; }
    QString CurrentUnitText() const override { return unit_; }
    // The run's stop-on check follows the electrodes setting.
    bool StopOnChecked() const override { return settings_.ElectrodesOn; }

    bool TooFast() const { return tooFast_; }

  private:
    const MainSettings &settings_;
    QString unit_;
    bool tooFast_ = false;
};

} // namespace

// As in the opened measurement's view, the spans point into this object's vectors and are valid
// only while it lives unchanged; SampledAtStepEnd is not set here.
SavedMeasurement SimulatedMeasurement::Text() const
{
    SavedMeasurement m;
    m.Parameters = Parameters;
    m.Method = Method;
    m.MethodTexts = MethodTexts;
    m.Description = Description;
    m.RunStartText = RunStartText;
    m.Points = std::span<const DataPoint>(Points);
    m.PointCount = PointCount;
    m.CurrentUnitFactor = CurrentUnitFactor;
    m.PotentialDigits = PotentialDigits;
    m.CurrentDigits = CurrentDigits;
    m.MeasPeriod = MeasPeriod;
    m.FlagLines = FlagLines;
    m.Parts = std::span<const std::vector<double>>(PointParts);
    return m;
}

// On any refusal, error gets the reason and nothing is returned. An empty progress callback means
// no progress is reported.
std::optional<SimulatedMeasurement> SimulateSweep(const MainSettings &settings,
                                                  const QStringList &description,
                                                  const sim::SimulatorSettings &simulator,
                                                  int model, const QString &calibrationDir,
                                                  const QString &runStartText, QString *error,
                                                  const SimulationProgress &progress,
                                                  const Technique &technique)
{
    // The measurement document as the window would hold it after start-up.
    Experiment experiment;
    ApplyExperimentSettings(experiment, settings);
    experiment.SetTechnique(technique);
    experiment.SetDescription(description);
    // The limits are taken only after the settings and the technique have been applied.
    experiment.TakeLimits();
    // sweep and limits are references into experiment, which outlives the run built below.
    SweepParameters &sweep = experiment.RunSweep();
    const SweepLimits &limits = experiment.Limits();

    SimulatedMeasurement result;
    const SavedMeasurement texts = SavedMeasurementOf(experiment, false, false);
    result.Parameters = texts.Parameters;
    result.Method = texts.Method;
    result.MethodTexts = texts.MethodTexts;
    const ParameterTexts &p = result.Parameters;
    // Cyclic voltammetry is recognised by address, so technique must be the object
    // CyclicVoltammetry() returns.
    const bool cyclic = &technique == &CyclicVoltammetry();
    result.Description = experiment.Description();
    result.RunStartText = runStartText;

    // Without a PC clock the simulated boards keep their own time, which
    // moves only as the bus is used: the run never waits for the wall clock.
    sim::SimulatedSystem system;
    system.setModel(model);
    system.apply(simulator);
    // The clock takes its time from the simulated system, configured just above.
    sim::SimClock clock(system.time());
    Instrument instrument(system, calibrationDir);
    instrument.setDataAddress(system.dataAddress());
    // The instrument is given the same model the system was set to.
    instrument.SelDeviceChange(model);
    InstrumentRunDevice device(instrument);
    DataSet &data = experiment.Data();
    QuietListener listener(settings, p.CurrUnitBox);
    // The run writes its points into the experiment's data, which the loop below reads for
    // progress.
    MeasurementRun run(data, sweep, limits, device, clock, listener, technique);

    // Only a StartDirection of 1 sets startMax.
    const bool startMax = settings.StartDirection == 1;
    if (QString problem = run.CheckParameters(startMax); !problem.isEmpty()) {
        *error = problem;
        return std::nullopt;
    }
    // The window's run waits for the operator to stop it; here nobody can,
    // so a run that would not end in reasonable time is refused up front.
    const double planned = technique.Plan(sweep, limits, startMax).plannedPoints;
    // Preelectrolysis time plus one measurement period per planned point: 60 s and 1000 points of
    // 0.05 s give 110 s.
    const double runSeconds = sweep.PreTime + planned * sweep.MeasPeriod;
    // The negated comparison refuses a NaN duration as well as one that is too long.
    if (!(runSeconds <= kMostSimulatedSeconds)) {
        *error = QStringLiteral("The run would take %1 (preelectrolysis %2 s, then %3 points of "
                                "%4 ms), more than the %5 a simulated run may take: enter a ")
                     .arg(HoursText(runSeconds), QString::number(sweep.PreTime, 'g', 4),
                          FixedText(planned, 0), QString::number(sweep.MeasPeriod * 1000, 'g', 4),
                          HoursText(kMostSimulatedSeconds)) +
                 (cyclic ? QStringLiteral("shorter preelectrolysis time, a higher sweep speed or a "
                                         "smaller potential step.")
                        : QStringLiteral("shorter rest, shorter steps or a longer sampling "
                                         "interval."));
        return std::nullopt;
    }
    // A refusal from Start is passed on unchanged.
    if (QString refused = run.Start(startMax, settings.ElectrodeSystem, runStartText);
        !refused.isEmpty()) {
        *error = refused;
        return std::nullopt;
    }
    // Progress is reported only when there is a callback and the planned run lasts at least 300
    // simulated seconds.
    const bool told = progress && runSeconds >= kProgressFromSeconds;
    int percentTold = 0;
    while (run.Running()) {
        run.Tick();
        if (!told)
            continue;
        // During preelectrolysis, time done is the clock time since the run started; after it, it
        // is the preelectrolysis time plus the points measured times the period.
        const double done = data.RunState == rsPreelectrolysis
                                ? double(clock.msecs() - data.RunStartClock) / 1000
                                : sweep.PreTime + data.PointCount * sweep.MeasPeriod;
        // The fraction is rounded down to a multiple of ten and reported only when it rises and
        // stays below 100: 0.37 of the run gives 30, reported once.
        if (const int percent = int(done / runSeconds * 10) * 10;
            percent > percentTold && percent < 100) {
            percentTold = percent;
            progress(percent);
        }
    }
    // Falling behind fails the run and saves nothing; for cyclic voltammetry the message below
    // names the sweep speed instead of the period.
    if (listener.TooFast() && !cyclic) {
        *error = QStringLiteral("The simulated run fell behind its measurement period of %1 ms; "
                                "nothing was saved.")
                     .arg(QString::number(sweep.MeasPeriod * 1000, 'g', 4));
        return std::nullopt;
    }
    if (listener.TooFast()) {
        *error = QStringLiteral("Sweep speed too fast: the simulated run fell behind its %1 mV/s; "
                                "nothing was saved. Enter a lower sweep speed or a larger "
                                "potential step.")
                     .arg(p.SweepEdit);
        return std::nullopt;
    }
    // The flag lines and message are read from data before its points are moved out.
    result.FlagLines = PointFlagLines(data);
    result.FlagMessage = FlagRunMessage(CountPointFlags(data), data.MostLateStep,
                                        sweep.MeasPeriod, RunClipAdvice(instrument));

    // Points and parts are moved out of the experiment's data, which the finished run no longer
    // uses.
    result.Points = std::move(data.Points);
    result.PointCount = data.PointCount;
    result.PointParts = std::move(data.PointParts);
    result.CurrentUnitFactor = limits.CurrentUnitFactor;
    result.PotentialDigits = limits.PotentialDigits;
    result.CurrentDigits = limits.CurrentDigits;
    result.MeasPeriod = sweep.MeasPeriod;
    return result;
}

} // namespace redox::cli
