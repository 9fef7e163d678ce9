#pragma once

#include "common/Clock.h"
#include "measurement/Acquisition.h"
#include "measurement/DataSet.h"
#include "measurement/RunEvents.h"
#include "technique/Techniques.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <thread>

namespace redox {

struct SweepLimits;

// What the run asks of the instrument. The program passes the instrument
// object; tests may pass a scripted fake.
class RunDevice
{
public:
    virtual ~RunDevice() = default;
    virtual void PotentiostatOn(std::uint8_t electrodes, double currentSpan, double potentialSpan,
                                double potential) = 0;
    virtual void PotentiostatOff() = 0;
    virtual void PotentiostatSetPotential(double potential) = 0;
    virtual double PotentiostatGetCurrent() = 0;
    virtual void TimerReset() = 0;
    virtual void TimerStart() = 0;
    virtual void TimerStop() = 0;
    virtual double GetTime() = 0;
    // Whether the last current reading sat at the converter's end of scale.
    virtual bool ReadingAtFullScale() { return false; }
    // A per converter count in the current range switched on; 0 when not known.
    virtual double CurrentResolution() { return 0; }
};

// What the run shows. The main window implements it; the run itself owns no
// widget, so whole sweeps run in tests against the simulated instrument.
class RunListener
{
public:
    enum Panel { Panel3, Panel4, Panel5, Panel6, Panel7, Panel8 };

    virtual ~RunListener() = default;
    virtual void SetPanel(Panel panel, const QString &text) = 0;
    virtual void DrawPoint(double potential, double current) = 0;
    // The run has stopped (by hand or at its end); tooFast is the
    // "Sweep speed too fast" verdict.
    virtual void RunStopped(bool tooFast) = 0;
    // Texts the panels repeat as the operator sees them now.
    virtual QString PrePotText() const = 0;
    virtual QString CurrentUnitText() const = 0;
    virtual bool StopOnChecked() const = 0;
    // The system refused the paced run real-time scheduling: its steps may
    // come late when the PC is busy. Told once per run.
    virtual void TimingNotGuaranteed() {}
};

// The timer-driven measurement: optional preelectrolysis hold, then the
// technique's program, one point per step of it, paced by the instrument's
// timer; the technique plans the run, gives each point's potential and
// makes its current from the readings. The window calls Start after its own start steps
// (instrument check, unsaved-data question, zoom undone and graph redrawn),
// A paced Start hands the instrument to an acquisition thread of its own,
// and the window calls Drain now and then to take the finished points;
// otherwise the window calls Tick every 110 ms while Running(), which reads
// in the caller's thread (tests and the command line, whose simulated boards
// keep their own time).
// The data set, the parameters and the listener are only ever touched in
// the caller's thread, by Start, Tick, Drain and Stop.
class MeasurementRun
{
public:
    static constexpr double TickBudget = Acquisition::TickBudget;

    MeasurementRun(DataSet &data, SweepParameters &sweep, const SweepLimits &limits,
                   RunDevice &device, const Clock &pcClock, RunListener &listener,
                   const Technique &technique = CyclicVoltammetry());

    // Empty when a run can start with these parameters, otherwise what the
    // operator has to change. startMax: the first leg rises toward
    // MaxPotential ("Start-Max").
    QString CheckParameters(bool startMax) const;
    // The technique of the next run; the one running keeps its own.
    void SetTechnique(const Technique &technique)
    {
        if (!Running())
            technique_ = &technique;
    }

    // runStartText is the date and time shown for the run. Returns what the
    // operator has to change when the run cannot start (the parameters, or
    // no memory for its points); nothing has changed then.
    // paced: the run goes on in its acquisition thread, which switches the
    // instrument on; the instrument is that thread's until the run has
    // stopped. Otherwise the instrument is switched on here and Tick reads.
    QString Start(bool startMax, int electrodes, const QString &runStartText,
                  bool paced = false);
    // Reads for a tick's budget in the caller's thread, then shows what it read.
    void Tick();
    bool Paced() const { return thread_.joinable(); }
    // Shows the points (and panels) the acquisition has finished since the
    // last call; ends the run here when the acquisition has stopped.
    void Drain();
    void Stop();
    // An arrow key during a run: the leg turns after the next completed point.
    void TurnAfterNextPoint();
    // The next paced run records where its time goes into `trace` (the
    // pacing benchmark's); it must outlive that run.
    void TraceNextRun(PacingTrace *trace) { trace_ = trace; }

    ~MeasurementRun();
    MeasurementRun(const MeasurementRun &) = delete;
    MeasurementRun &operator=(const MeasurementRun &) = delete;

    bool Running() const { return data_.RunState != rsIdle; }
    // The last run ended by itself after its last point, not by a stop.
    bool Completed() const { return Completed_; }

    // Where the run stood after the last point shown.
    double LegFrom() const { return leg_.from; }
    double LegTo() const { return leg_.to; }
    std::int32_t LegNumber() const { return leg_.number; }
    std::int32_t LegSteps() const { return leg_.steps; }
    std::int32_t LegStep() const { return leg_.step; }

private:
    // Shows one event; true when it ended the run.
    bool Apply(const RunEvent &event);
    void ShowPoint(const RunEvent &event);
    void Ended(const RunEvent &event);
    void KeepSpareSlotOfThisRun();
    QString CurrentText(double amperes) const;
    // Hands the operator's edits of the parameters to the acquisition.
    void PassEdits();

    DataSet &data_;
    SweepParameters &sweep_;
    const SweepLimits &limits_;
    RunDevice &device_;
    const Clock &clock_;
    RunListener &listener_;
    const Technique *technique_;

    LegState leg_;
    Acquisition::Editable passed_;
    bool beyondRangeShown_ = false;
    std::int32_t lastShown_ = -1; // the index of the last point shown
    bool Completed_ = false;
    RunEventQueue queue_;
    // Taken from the queue, not yet shown: a listener that stops the run
    // while a point is shown finds the rest here in order.
    std::deque<RunEvent> pending_;
    Acquisition acquisition_;
    PacingTrace *trace_ = nullptr;
    std::thread thread_;
};

} // namespace redox
