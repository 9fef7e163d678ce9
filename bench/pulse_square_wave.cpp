// A square wave voltammogram of 1000 points simulated on the default couple
// and analysed: the net peak and the reversible theory beside it. A run of
// this length on the simulated boards should cost well under a second.
#include "../tests/pulse/PulseRun.h" // the run's sampling, as the accuracy tests drive it

#include "analysis/pulse/PulsePeak.h"
#include "analysis/pulse/ReversiblePulse.h"
#include "electrochem/Nernst.h"
#include "electrochem/RedoxCell.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_SquareWaveRunAndAnalysis(benchmark::State &state)
{
    redox::electrochem::RedoxParameters cell;
    cell.doubleLayer = 0;
    // 1 mV steps from -0.1 V: points 0..999, 25 mV, 25 Hz, 1 ms windows
    // read every 0.1 ms.
    const redox::SquareWave wave{-0.1, 0.899, 0.001, 0.025, 25, 0.001};
    const redox::PulseProgram program = redox::DescribeSquareWave(wave);
    for (auto _ : state) {
        redox::electrochem::RedoxCell model(cell);
        const auto run = redox::test::RunPulses(model, program, 0.0001);
        const auto peak = redox::FindPulsePeak(run.potential, run.net, wave.initial, wave.final);
        const double f = redox::electrochem::NernstFactor(cell);
        benchmark::DoNotOptimize(peak);
        benchmark::DoNotOptimize(redox::SquareWaveNetPeak(wave.step, wave.amplitude, f));
        state.counters["points"] = double(run.net.size());
        state.counters["peak_mV"] = peak ? peak->potential * 1000 : 0;
    }
}

} // namespace

BENCHMARK(BM_SquareWaveRunAndAnalysis)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
