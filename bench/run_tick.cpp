// CPU time of one 110 ms tick of a run against the simulated system with the
// default redox cell: the window must stay responsive during a run.
#include "RunBench.h"

#include <benchmark/benchmark.h>

using namespace redox;

namespace {

void RunTick(benchmark::State &state)
{
    bench::CountedRun r; // the default cell of a fresh program
    bench::CountingDevice &device = r.device;
    bench::TickTimed(state, r.run, [&] { r.run.Start(false, 2, {}); });
    state.counters["per_reading"] = benchmark::Counter(
        double(device.readings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RunTick)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
