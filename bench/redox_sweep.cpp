#include "electrochem/RedoxCell.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

using redox::electrochem::RedoxCell;
using redox::electrochem::RedoxParameters;

// The default sweep of a fresh program (0 mV to -100 mV to 1000 mV and back
// to 0 mV in 1 mV steps at 100 mV/s: 2199 points, about 22 s) against the
// default redox cell, read at the given spacing as a run reads it.
double Sweep(double spacing, long *readings)
{
    std::vector<double> e;
    for (int k = 0; k < 100; ++k)
        e.push_back(-0.001 * k);
    for (int k = 0; k < 1099; ++k)
        e.push_back(-0.098 + 0.001 * k);
    for (int k = 0; k < 1000; ++k)
        e.push_back(0.999 - 0.001 * k);
    RedoxCell cell{RedoxParameters{}};
    const double period = 0.01;
    double t = 0, last = 0;
    cell.applyPotential(0, e[0]);
    cell.setConnected(0, true);
    for (std::size_t k = 0; k < e.size(); ++k) {
        double sum = 0;
        int count = 0;
        do {
            t += spacing;
            sum += cell.current(t);
            ++count;
        } while (t <= (k + 1) * period);
        *readings += count;
        last = sum / count;
        if (k + 1 < e.size())
            cell.applyPotential(t, e[k + 1]);
    }
    return last;
}

// Spacing in microseconds: 250 gives the ~40 readings per point of a slow
// bus, 25 the ~400 of a fast one.
void BM_DefaultSweep(benchmark::State &state)
{
    const double spacing = double(state.range(0)) * 1e-6;
    long readings = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Sweep(spacing, &readings));
    // Time per sweep is the benchmark's own time; this is time per reading.
    state.counters["per_reading"] = benchmark::Counter(
        double(readings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DefaultSweep)->Arg(250)->Arg(25)->Unit(benchmark::kMillisecond);

// A reading between time nodes alone, the common case within a step.
void BM_Reading(benchmark::State &state)
{
    RedoxCell cell{RedoxParameters{}};
    cell.applyPotential(0, 0.45);
    cell.setConnected(0, true);
    double t = 1;
    cell.current(t);
    for (auto _ : state) {
        t += 1e-9;
        benchmark::DoNotOptimize(cell.current(t));
    }
}
BENCHMARK(BM_Reading);

} // namespace

BENCHMARK_MAIN();
