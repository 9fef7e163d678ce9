// Ten reference curves of 100,000 points each under a measurement of 100,000
// points: target under 100 ms for the whole redraw on a 1000 x 700 plot.

#include "graph/GraphDrawing.h"
#include "graph/Overlays.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{

// Triangle sweep from 0 V, first down to -0.1 V, then between -0.1 and 1.0 V in 1 mV steps; each
// point is a Gaussian peak at 0.45 V signed by sweep direction, a sloping background and seeded
// noise.
std::vector<redox::DataPoint> Voltammogram(int count, double scale, unsigned seed)
{
    std::vector<redox::DataPoint> points(std::size_t(count), redox::DataPoint{});
    double potential = 0, step = -0.001;
    unsigned noise = seed;
    for (int i = 0; i < count; ++i) {
        if (potential <= -0.1 || potential >= 1.0)
            step = -step;
        // Linear congruential step; a different seed gives each curve its own noise.
        noise = noise * 1103515245u + 12345u;
        const double peak = scale * 40e-6 * std::exp(-std::pow((potential - 0.45) / 0.05, 2));
        // (noise >> 16) % 100 adds 0 to 0.99 uA of noise.
        points[std::size_t(i)] = {potential, (step > 0 ? peak : -peak) + 5e-6 * potential +
                                                 ((noise >> 16) % 100) * 1e-8};
        potential += step;
    }
    return points;
}

void BM_RedrawWithOverlays(benchmark::State &state)
{
    const int overlayCount = int(state.range(0));
    redox::DataSet data;
    data.Points = Voltammogram(100000, 1, 1);
    data.PointCount = 100000;
    redox::OverlaySet overlays;
    // Overlay k is scaled by 0.5 + 0.1k with seed k + 2, so none repeats the measurement's seed 1.
    for (int k = 0; k < overlayCount; ++k)
        overlays.add(QStringLiteral("run%1.rxd").arg(k),
                     Voltammogram(100000, 0.5 + 0.1 * k, k + 2));

    redox::GraphCanvas canvas;
    canvas.Image = redox::NewPlotImage(1000, 700);
    redox::GraphState graph;
    redox::GraphInputs inputs;
    inputs.Axes = {"0", "0", "-100", "1000", "-100", "100", 2};
    inputs.DampingText = "20";
    inputs.DampingUnitIndex = 0;
    inputs.MeasPeriod = 0.01;
    inputs.Overlays = &overlays;
    // Computed once, outside the timed loop.
    const redox::SweepLimits limits = redox::SweepLimitsOf(inputs.Axes, 0.001);
    redox::AxisLabels labels;
    for (auto _ : state) {
        redox::DrawGraph(canvas, graph, limits, data, inputs, labels);
        benchmark::DoNotOptimize(canvas.Image.constBits());
    }
    // Points drawn per redraw: with 10 overlays, 100,000 × 11 = 1.1 million.
    state.SetItemsProcessed(state.iterations() * 100000 * (overlayCount + 1));
}
BENCHMARK(BM_RedrawWithOverlays)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
