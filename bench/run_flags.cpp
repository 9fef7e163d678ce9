// What the point flags cost: one current reading through the whole stack
// (run, instrument, bus, simulated boards, cell), which now carries the flag
// bookkeeping, against that bookkeeping alone (the full-scale question to
// the instrument and the tracker, per reading, and closing a point's flags,
// per point). The flags must add under 5 % to a reading; the ratio is
// bookkeeping_per_reading / stack_per_reading.
#include "RunBench.h"
#include "flags/PointFlags.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace redox;

namespace
{

// Readings per point the stack benchmark saw, for the bookkeeping one to
// close its points as often.
long g_readingsPerPoint = 0;

void ReadingThroughTheStack(benchmark::State &state)
{
    bench::CountedRun r;
    bench::CountingDevice &device = r.device;
    bench::TickTimed(state, r.run, [&] { r.run.Start(false, 2, {}); });
    g_readingsPerPoint = device.points > 0 ? device.readings / device.points : 1;
    state.counters["stack_per_reading"] = benchmark::Counter(
        double(device.readings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["readings_per_point"] = double(g_readingsPerPoint);
}
BENCHMARK(ReadingThroughTheStack)->Unit(benchmark::kMillisecond);

void FlagBookkeepingAlone(benchmark::State &state)
{
    bench::SimulatedStack stack;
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
