// The pieces the run benchmarks share: the program's instrument on the
// simulated boards with the default cell, a device that counts what the run
// asks of it, a listener that draws nothing, and the sweep they all run.
#pragma once

#include "app/InstrumentRunDevice.h"
#include "measurement/SweepLimits.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "measurement/MeasurementRun.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace redox::bench
{

class QuietListener : public RunListener
{
  public:
    void SetPanel(Panel, const QString &) override {}
    void DrawPoint(double, double) override {}
    void RunStopped(bool) override {}
    QString PrePotText() const override { return {}; }
    QString CurrentUnitText() const override { return QStringLiteral("uA"); }
    bool StopOnChecked() const override { return false; }
};

struct SimulatedStack {
    sim::SimulatedSystem system;
    Instrument instrument{system, QDir::tempPath() + "/"};
    InstrumentRunDevice device{instrument};

    SimulatedStack()
    {
        system.apply(sim::SimulatorSettings{});
        instrument.setDataAddress(888);
    }
};

// Counts the readings and the points the run takes; everything else goes
// straight through, the full-scale question included.
class CountingDevice final : public RunDevice
{
  public:
    explicit CountingDevice(RunDevice &inner) : inner_(inner) {}
    long readings = 0;
    long points = 0;

    void PotentiostatOn(std::uint8_t e, double c, double p, double v) override
    {
        inner_.PotentiostatOn(e, c, p, v);
    }
    void PotentiostatOff() override { inner_.PotentiostatOff(); }
    void PotentiostatSetPotential(double potential) override
    {
        ++points;
        inner_.PotentiostatSetPotential(potential);
    }
    double PotentiostatGetCurrent() override
    {
        ++readings;
        return inner_.PotentiostatGetCurrent();
    }
    bool ReadingAtFullScale() override { return inner_.ReadingAtFullScale(); }
    void TimerReset() override { inner_.TimerReset(); }
    void TimerStart() override { inner_.TimerStart(); }
    void TimerStop() override { inner_.TimerStop(); }
    double GetTime() override { return inner_.GetTime(); }

  private:
    RunDevice &inner_;
};

// 100 mV/s in 1 mV steps from 0 to -100 mV, up to 1000 mV and back, a
// thousand cycles: a run that outlasts any benchmark.
struct BenchSweep {
    DataSet data;
    SweepParameters sweep{0.1, 0.001, 0.01, 1000, 0, 0};
    SweepLimits limits;

    BenchSweep()
    {
        const LimitTexts texts{"0", "0", "-100", "1000", "-100", "100", 2};
        limits = SweepLimitsOf(texts, sweep.PotStep);
    }
};

// A run of the bench sweep on the simulated stack, through the counting
// device, drawing nothing.
struct CountedRun {
    SimulatedStack stack;
    CountingDevice device{stack.device};
    sim::SimClock clock{stack.system.time()};
    BenchSweep s;
    QuietListener listener;
    MeasurementRun run{s.data, s.sweep, s.limits, device, clock, listener};
};

// Ticks the run for as long as the benchmark times it; a run that reaches
// its end is started again untimed by `start`.
template <typename Start>
void TickTimed(benchmark::State &state, MeasurementRun &run, Start start)
{
    start();
    for (auto _ : state) {
        if (!run.Running()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        run.Tick();
    }
}

} // namespace redox::bench
