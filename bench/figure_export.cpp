// A figure exported 10,000 pixels wide (254 x 180 mm at 1000 dpi): the
// voltammogram of three cycles with two overlays. Targets well under a
// second for the PNG; the drawing and the encoding are measured apart.

#include "figure/FigureExport.h"
#include "graph/GraphPicture.h"
#include "graph/GraphScaling.h"
#include "graph/Overlays.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>

namespace
{

// Three identical cycles of 2,201 points each. The potential climbs from -0.1 V to 1.0 V in 1 mV
// steps (k = 1100 gives 1.0 V), then falls back to -0.1 V at k = 2200. A Gaussian peak of 15 µA at
// 0.45 V is positive on the way up and negative on the way back.
struct Voltammogram {
    std::vector<redox::DataPoint> points;
    std::vector<std::uint8_t> cycles;
    redox::OverlaySet overlays;
    redox::GraphPictureInputs inputs;

    Voltammogram()
    {
        for (int cycle = 1; cycle <= 3; ++cycle)
            for (int k = 0; k <= 2200; ++k) {
                const double e = k <= 1100 ? -0.1 + k * 0.001 : 1.0 - (k - 1100) * 0.001;
                const double peak = 15e-6 * std::exp(-std::pow((e - 0.45) / 0.05, 2));
                points.push_back({e, k <= 1100 ? peak : -peak});
                cycles.push_back(std::uint8_t(cycle));
            }
        // The first overlay is the same curve at 60 % of its current. The second overlay has as
        // many points, all at 0.2 V and 1 µA.
        std::vector<redox::DataPoint> other(points);
        for (redox::DataPoint &p : other)
            p.Current *= 0.6;
        overlays.add("slow.rxd", other);
        overlays.add("blank.rxd", std::vector<redox::DataPoint>(points.size(), {0.2, 1e-6}));
        redox::AxisLabels labels;
        const redox::LimitTexts axes{"0", "0", "-100", "1000", "-20", "20", 2};
        // Fills inputs.Graph with the scaling for a 700 x 500 plot, with the current axis from -20
        // to 20.
        redox::XYFactors(redox::SweepLimitsOf(axes, 0.001), axes, 700, 500, inputs.Graph, labels);
        inputs.Name = "run_3.rxd";
        inputs.Points = points;
        inputs.Cycles = cycles;
        // Holds the address of the member overlays, so a copied or moved Voltammogram would still
        // point at the original's set.
        inputs.Overlays = &overlays;
        inputs.UnitText = "uA";
        inputs.CycleColors = true;
    }
};

// 254 mm is 10 inches, so at 1000 dpi the figure is 10,000 pixels wide and about 7,087 high.
redox::FigureSize TenThousandPixels()
{
    redox::FigureSize size;
    size.Width = 254;
    size.Height = 180;
    size.Dpi = 1000;
    return size;
}

void BM_FigureImage10k(benchmark::State &state)
{
    Voltammogram v;
    // The figure is built before the loop, so only the drawing is timed.
    const redox::Figure figure = redox::VoltammogramFigure(v.inputs);
    for (auto _ : state)
        benchmark::DoNotOptimize(redox::FigureImage(figure, TenThousandPixels()).constBits());
}
BENCHMARK(BM_FigureImage10k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FigurePng10k(benchmark::State &state)
{
    Voltammogram v;
    const redox::Figure figure = redox::VoltammogramFigure(v.inputs);
    // Times the drawing and the encoding together; the difference from the image benchmark is the
    // encoding.
    for (auto _ : state)
        benchmark::DoNotOptimize(redox::FigurePngBytes(figure, TenThousandPixels()).size());
}
BENCHMARK(BM_FigurePng10k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is made, so the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
