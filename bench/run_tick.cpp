// CPU time of one 110 ms tick of a run against the simulated system with the
// default redox cell: the window must stay responsive during a run.
#include "app/InstrumentRunDevice.h"
#include "graph/GraphScaling.h"
#include "instrument/Instrument.h"
#include "instrument/sim/CellFactory.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "measurement/MeasurementRun.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace redox;

namespace {

class QuietListener final : public RunListener
{
public:
    void SetPanel(Panel, const QString &) override {}
    void DrawPoint(double, double) override {}
    void RunStopped(bool) override {}
    QString PrePotText() const override { return {}; }
    QString CurrentUnitText() const override { return QStringLiteral("uA"); }
    bool StopOnChecked() const override { return false; }
};

// Counts the current readings, so that the cost of one reading through the
// whole stack (run, instrument, bus, simulated boards, cell) shows.
class CountingDevice final : public RunDevice
{
public:
    explicit CountingDevice(RunDevice &inner) : inner_(inner) {}
    long readings = 0;

    void PotentiostatOn(std::uint8_t electrodes, double currentSpan, double potentialSpan,
                        double potential) override
    {
        inner_.PotentiostatOn(electrodes, currentSpan, potentialSpan, potential);
    }
    void PotentiostatOff() override { inner_.PotentiostatOff(); }
    void PotentiostatSetPotential(double potential) override
    {
        inner_.PotentiostatSetPotential(potential);
    }
    double PotentiostatGetCurrent() override
    {
        ++readings;
        return inner_.PotentiostatGetCurrent();
    }
    void TimerReset() override { inner_.TimerReset(); }
    void TimerStart() override { inner_.TimerStart(); }
    void TimerStop() override { inner_.TimerStop(); }
    double GetTime() override { return inner_.GetTime(); }

private:
    RunDevice &inner_;
};

void RunTick(benchmark::State &state)
{
    sim::SimulatedSystem system;
    sim::SimulatorSettings settings; // the default cell of a fresh program
    system.apply(settings);
    Instrument instrument(system, QDir::tempPath() + "/");
    instrument.setDataAddress(888);
    InstrumentRunDevice instrumentDevice(instrument);
    CountingDevice device(instrumentDevice);
    sim::SimClock clock(system.time());
    DataSet data;
    SweepParameters sweep{0.1, 0.001, 0.01, 1000, 0, 0};
    GraphState graph;
    AxisTexts texts{"0", "0", "-100", "1000", "-100", "100", 2};
    AxisLabels labels;
    XYFactors(texts, sweep.PotStep, 1000, 700, graph, labels);
    QuietListener listener;
    MeasurementRun run(data, sweep, graph, device, clock, listener);
    run.Start(false, 2, {});
    for (auto _ : state) {
        if (!run.Running()) {
            state.PauseTiming();
            run.Start(false, 2, {});
            state.ResumeTiming();
        }
        run.Tick();
    }
    state.counters["per_reading"] = benchmark::Counter(
        double(device.readings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RunTick)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
