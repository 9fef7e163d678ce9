// CPU time of one 110 ms tick of a run against the simulated system with the
// default redox cell: the window must stay responsive during a run.
#include "RunBench.h"

#include <benchmark/benchmark.h>

using namespace redox;

namespace {

void RunTick(benchmark::State &state)
{
    bench::SimulatedStack stack; // the default cell of a fresh program
    bench::CountingDevice device(stack.device);
    sim::SimClock clock(stack.system.time());
    bench::BenchSweep s;
    bench::QuietListener listener;
    MeasurementRun run(s.data, s.sweep, s.graph, device, clock, listener);
    bench::TickTimed(state, run, [&] { run.Start(false, 2, {}); });
    state.counters["per_reading"] = benchmark::Counter(
        double(device.readings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RunTick)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
