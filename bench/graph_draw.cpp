// A full redraw of a long measurement: targets 100,000 points under 30 ms and
// 1,000,000 under 300 ms on a 1000 x 700 plot.

#include "graph/GraphDrawing.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{

// A voltammogram-like curve: cycles between -0.1 and 1.0 V in 1 mV steps with
// a peak on each leg and some noise, so that consecutive points mostly fall
// on neighbouring pixels, as real ones do.
redox::DataSet MakeData(int count)
{
    redox::DataSet data;
    data.Points.resize(count);
    double potential = 0, step = -0.001;
    unsigned noise = 12345;
    for (int i = 0; i < count; ++i) {
        if (potential <= -0.1 || potential >= 1.0)
            step = -step;
        noise = noise * 1103515245u + 12345u;
        const double peak = 40e-6 * std::exp(-std::pow((potential - 0.45) / 0.05, 2));
        const double current =
            (step > 0 ? peak : -peak) + 5e-6 * potential + ((noise >> 16) % 100) * 1e-8;
        data.Points[i] = {potential, current};
        potential += step;
    }
    data.PointCount = count;
    return data;
}

void BM_DrawGraph(benchmark::State &state)
{
    redox::DataSet data = MakeData(int(state.range(0)));
    redox::GraphCanvas canvas;
    canvas.Image = redox::NewPlotImage(1000, 700);
    redox::GraphState graph;
    redox::GraphInputs inputs;
    inputs.Axes = {"0", "0", "-100", "1000", "-100", "100", 2};
    inputs.DampingText = "20";
    inputs.DampingUnitIndex = 0;
    inputs.MeasPeriod = 0.01;
    const redox::SweepLimits limits = redox::SweepLimitsOf(inputs.Axes, 0.001);
    redox::AxisLabels labels;
    for (auto _ : state) {
        redox::DrawGraph(canvas, graph, limits, data, inputs, labels);
        benchmark::DoNotOptimize(canvas.Image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawGraph)->Arg(0)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
