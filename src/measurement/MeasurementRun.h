#pragma once

#include "common/Clock.h"
#include "flags/PointFlags.h"
#include "measurement/DataSet.h"

#include <QString>
#include <cstdint>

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
};

// The timer-driven measurement: optional preelectrolysis hold, then the
// triangular staircase, one averaged point per potential step, paced by the
// instrument's timer. The window calls Start after its own start steps
// (instrument check, unsaved-data question, zoom undone and graph redrawn),
// then Tick every 110 ms while Running().
class MeasurementRun
{
public:
    static constexpr double TickBudget = 0.11; // s of instrument time per tick

    MeasurementRun(DataSet &data, SweepParameters &sweep, const SweepLimits &limits,
                   RunDevice &device, const Clock &pcClock, RunListener &listener);

    // Empty when a run can start with these parameters, otherwise what the
    // operator has to change. startMax: the first leg rises toward
    // MaxPotential ("Start-Max").
    QString CheckParameters(bool startMax) const;

    // runStartText is the date and time shown for the run. Returns what the
    // operator has to change when the run cannot start (the parameters, or
    // no memory for its points); nothing has changed then.
    QString Start(bool startMax, int electrodes, const QString &runStartText);
    void Tick();
    void Stop();
    // An arrow key during a run: the leg turns after the next completed point.
    void TurnAfterNextPoint();

    bool Running() const { return data_.RunState != rsIdle; }
    // The last run ended by itself after its last point, not by a stop.
    bool Completed() const { return Completed_; }

    double LegFrom() const { return LegFrom_; }
    double LegTo() const { return LegTo_; }
    std::int32_t LegNumber() const { return LegNumber_; }
    std::int32_t LegSteps() const { return LegSteps_; }
    std::int32_t LegStep() const { return LegStep_; }

private:
    void ChangeSweepDirection();
    bool Measure();
    bool KeepReading(double t0, double t) const;
    void FlagPoint(std::size_t index);
    void KeepSpareSlotOfThisRun();
    void TurnIfLegEnded();
    double NextPotential(double previous) const;
    QString CurrentText(double amperes) const;
    std::int32_t LastLeg() const { return 2 * sweep_.Cycles + 1; }

    DataSet &data_;
    SweepParameters &sweep_;
    const SweepLimits &limits_;
    RunDevice &device_;
    const Clock &clock_;
    RunListener &listener_;

    double LegFrom_ = 0;
    double LegTo_ = 0;
    std::int32_t LegNumber_ = 0;
    std::int32_t LegSteps_ = 0;
    std::int32_t LegStep_ = 0;
    double CurrSum_ = 0;
    std::int32_t ReadingCount_ = 0;
    FlagTracker flags_;
    bool beyondRangeShown_ = false;
    bool Completed_ = false;
};

} // namespace redox
