// A square wave voltammogram of 1000 points measured on the simulated boards
// through the program's own run, as the command line's --simulate does, and
// analysed: the net peak and the reversible theory beside it. It should
// cost well under a second.
#include "analysis/pulse/PulsePeak.h"
#include "analysis/pulse/ReversiblePulse.h"
#include "app/cli/SimulatedRun.h"
#include "electrochem/Constants.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace
{

void BM_SquareWaveRunAndAnalysis(benchmark::State &state)
{
    redox::sim::SimulatorSettings cell;
    cell.noise = QStringLiteral("0");
    cell.boardErrors = QStringLiteral("0");
    cell.redox.doubleLayer = QStringLiteral("0");
    // 1 mV steps from -100 mV: the start point and 999 more, 25 mV, 25 Hz,
    // 1 ms windows.
    redox::MainSettings settings;
    settings.MethodTexts = {{"SWV initial potential", "-100"}, {"SWV final potential", "899"},
                            {"SWV step", "1"},                 {"SWV amplitude", "25"},
                            {"SWV frequency", "25"},           {"SWV sampling window", "1"}};
    const double f = redox::electrochem::kFaraday / (redox::electrochem::kGasConstant * 298.15);
    for (auto _ : state) {
        QString error;
        const auto run = redox::cli::SimulateSweep(
            settings, {}, cell, 0, QDir::tempPath() + u'/', QStringLiteral("16.12.2026 10:00:00"),
            &error, {}, *redox::TechniqueByKey(u"swv"));
        if (!run) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        std::vector<double> e, i;
        for (int k = 1; k <= run->PointCount; ++k) {
            e.push_back(run->Points[std::size_t(k)].Potential);
            i.push_back(run->Points[std::size_t(k)].Current);
        }
        const auto peak = redox::FindPulsePeak(e, i, -0.1, 0.899);
        benchmark::DoNotOptimize(peak);
        benchmark::DoNotOptimize(redox::SquareWaveNetPeak(0.001, 0.025, f));
        state.counters["points"] = double(run->PointCount + 1);
        state.counters["peak_mV"] = peak ? peak->potential * 1000 : 0;
    }
}

} // namespace

BENCHMARK(BM_SquareWaveRunAndAnalysis)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
