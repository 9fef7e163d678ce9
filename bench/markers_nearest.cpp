/*
 * Builds a synthetic curve of range(0) points and times NearestPoint for one click per iteration,
 * moving the click sideways each time.
 */
#include "graph/MarkerSearch.h"

#include <benchmark/benchmark.h>

#include <cmath>

// A left click on a million-point curve searches the whole smoothed curve;
// the operator must not feel it (well under 20 ms).
static void BM_NearestPointOfAMillion(benchmark::State &state)
{
    const std::int32_t count = std::int32_t(state.range(0));
    redox::DataSet data;
    data.Points.resize(std::size_t(count));
    for (std::int32_t k = 0; k < count; ++k) {
        const double phase = double(k) / count;
        // Potential runs from -0.1 to 1.0 V as 1.1·|sin| over five half waves and current swings
        // ±10 uA, so the curve fills the axes set below.
        data.Points[std::size_t(k)] = {-0.1 + 1.1 * std::fabs(std::sin(3.14159 * 5 * phase)),
                                       1e-5 * std::sin(60 * phase)};
    }
    data.PointCount = count;

    redox::GraphState graph;
    graph.PotentialAxisMin = -0.1;
    graph.PotentialScale = 800 / 1.1;
    graph.CurrentAxisMin = -2e-5;
    graph.CurrentScale = 600 / 4e-5;
    graph.DampingFactor = 0.3;
    graph.DampingComplement = 0.7;

    int x = 0;
    for (auto _ : state) {
        const redox::NearestPointResult r =
            redox::NearestPoint(data, data.PointCount, graph, 600, x, 300);
        benchmark::DoNotOptimize(r);
        // A step of 37 modulo 800 sends successive clicks to different columns rather than
        // repeating one search.
        x = (x + 37) % 800;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NearestPointOfAMillion)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
