#pragma once

#include "app/InstrumentRunDevice.h"
#include "common/Clock.h"
#include "instrument/Instrument.h"
#include "instrument/PortDriver.h"
#include "instrument/PortSelector.h"
#include "instrument/ReadingCadence.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "measurement/MeasurementRun.h"
#include "measurement/RunNotice.h"

#include <QObject>

class QLabel;
class QTimer;

namespace redox
{

class ProfileFile;
class Prompter;
class TDevice;
class TSDIAppForm;

// The hardware and the run: the port driver, the simulated measurement
// system, the instrument and the run on the document's points. The run's
// live values go into the main window's status panels, the instrument's
// state into its status bar; what else follows a run (the graph, the
// journal) follows the signals.
class RunStation final : public QObject, private RunListener
{
    Q_OBJECT

  public:
    // The port driver is opened and set to read mode here, as at start-up.
    RunStation(TSDIAppForm &form, Prompter &prompter, const QString &configDir,
               const ProfileFile &settings);
    ~RunStation() override;

    Instrument &instrument() { return instrument_; }
    PortSelector &ports() { return ports_; }
    sim::SimulatedSystem &simulator() { return simulator_; }
    const sim::SimulatorSettings &simulatorSettings() const { return simSettings_; }
    const Clock &clock() const { return clock_; }
    MeasurementRun &run() { return run_; }

    // The device dialog's model, choice of the simulator and port problem,
    // followed from now on, the last two in the status bar.
    void FollowDevice(TDevice &device);
    // Whether the device dialog has the simulator as the instrument.
    bool SimulatorChosen() const { return simulatorChosen_; }
    // The model's cadence of one reading, real boards and simulated alike.
    ReadingCadence Cadence() const;

    // Starts the run on the document's points; empty, or why it did not
    // start. Started comes before its first point.
    QString Start(bool startMax, const QString &startText);
    void Stop();
    void TurnSweep() { run_.TurnAfterNextPoint(); }
    bool DeviceTest() { return instrument_.DeviceTest(); }
    void PotentiostatOff() { instrument_.PotentiostatOff(); }
    void ClosePortDriver() { portDriver_.Close(); }

    // While held, the note after a run is neither a message that waits for
    // OK nor a status bar text: it goes only with RunEnded (a series of runs
    // collects them).
    void HoldRunNotes(bool hold) { holdRunNotes_ = hold; }

    // The simulated cell: edited in its dialog over the device dialog, or
    // taken from a fit; refused during a run, whose thread owns the boards.
    void EditSimulatedCell(QWidget *over);
    void CopyToSimulatedCell(const electrochem::RedoxSettings &cell);
    // The simulator's section of the settings file.
    void WriteSettings(ProfileFile &file) const;

  signals:
    void Started();
    // A point measured, already in the data set.
    void PointMeasured(double potential, double current);
    // The run has stopped and its panels are cleared; the note follows.
    void Stopped();
    // Every run's stop, by hand or at its end, after the run's own message;
    // with the note about it, empty when all went well.
    void RunEnded(bool tooFast, const redox::RunNotice &notice);
    // The simulated cell changed: the settings file is written soon.
    void SettingsChanged();

  private:
    // RunListener
    void SetPanel(Panel panel, const QString &text) override;
    void DrawPoint(double potential, double current) override;
    void RunStopped(bool tooFast) override;
    QString PrePotText() const override;
    QString CurrentUnitText() const override;
    bool StopOnChecked() const override;
    void TimingNotGuaranteed() override;

    RunReview ReviewNow(bool tooFast) const;
    void ShowSimulatorChosen(bool chosen);
    void PortProblem(const QString &problem);

    TSDIAppForm &form_;
    Prompter &prompter_;
    SystemClock clock_;
    PortDriver portDriver_;
    sim::SimulatorSettings simSettings_;
    sim::SimulatedSystem simulator_;
    PortSelector ports_;
    Instrument instrument_;
    InstrumentRunDevice runDevice_;
    MeasurementRun run_;
    QLabel *simulatedLabel_ = nullptr;
    QLabel *portProblemLabel_ = nullptr;
    QLabel *timingLabel_ = nullptr;
    // Takes the acquisition thread's finished points to the window.
    QTimer *drainTimer_ = nullptr;
    bool holdRunNotes_ = false;
    bool simulatorChosen_ = false;
};

} // namespace redox
