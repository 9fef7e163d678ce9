// What the point flags cost: one current reading through the whole stack
// (run, instrument, bus, simulated boards, cell), which now carries the flag
// bookkeeping, against that bookkeeping alone (the full-scale question to
// the instrument and the tracker, per reading, and closing a point's flags,
// per point). The flags must add under 5 % to a reading; the ratio is
// bookkeeping_per_reading / stack_per_reading.
#include "app/InstrumentRunDevice.h"
#include "flags/PointFlags.h"
#include "graph/GraphScaling.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "measurement/MeasurementRun.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace redox;

namespace
{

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

// The program's instrument on the simulated boards with the default cell.
struct Stack {
    sim::SimulatedSystem system;
    Instrument instrument{system, QDir::tempPath() + "/"};
    InstrumentRunDevice device{instrument};

    Stack()
    {
        sim::SimulatorSettings settings;
        system.apply(settings);
        instrument.setDataAddress(888);
    }
};

// Counts the readings the run takes; everything else goes straight through,
// the full-scale question included.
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

// Readings per point the stack benchmark saw, for the bookkeeping one to
// close its points as often.
long g_readingsPerPoint = 0;

void ReadingThroughTheStack(benchmark::State &state)
{
    Stack stack;
    CountingDevice device(stack.device);
    sim::SimClock clock(stack.system.time());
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
    g_readingsPerPoint = device.points > 0 ? device.readings / device.points : 1;
    state.counters["stack_per_reading"] = benchmark::Counter(
        double(device.readings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["readings_per_point"] = double(g_readingsPerPoint);
}
BENCHMARK(ReadingThroughTheStack)->Unit(benchmark::kMillisecond);

void FlagBookkeepingAlone(benchmark::State &state)
{
    Stack stack;
    stack.instrument.PotentiostatOn(2, 1e-4, 1, 0);
    stack.instrument.PotentiostatGetCurrent(); // a conversion for the question to be about
    RunDevice &device = stack.device;
    FlagTracker tracker;
    std::vector<std::uint8_t> flags(1024, 0);
    const long perPoint = std::max(1L, g_readingsPerPoint);
    long readings = 0;
    std::int32_t point = 0;
    for (auto _ : state) {
        tracker.Reading(device.ReadingAtFullScale());
        if (++readings % perPoint == 0) {
            flags[std::size_t(point) % flags.size()] = tracker.Close(point, int(perPoint), 0.01);
            tracker.StepApplied(0.0001);
            ++point;
        }
    }
    benchmark::DoNotOptimize(flags.data());
    state.counters["bookkeeping_per_reading"] = benchmark::Counter(
        double(readings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FlagBookkeepingAlone);

} // namespace

BENCHMARK_MAIN();
