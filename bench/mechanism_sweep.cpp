#include "electrochem/CellKinds.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

using redox::electrochem::CellTexts;
using redox::electrochem::MakeCell;

// One EC voltammogram of 2,001 points (0 mV to 1000 mV and back in 1 mV
// steps at 100 mV/s) from the EC preset with a follow-up of 1/s, read every
// 250 us as a slow bus reads it.
double Sweep(const char *kind)
{
    std::vector<double> e;
    for (int k = 0; k <= 1000; ++k)
        e.push_back(0.001 * k);
    for (int k = 999; k >= 0; --k)
        e.push_back(0.001 * k);
    CellTexts texts;
    texts.cell = QLatin1String(kind);
    texts.chemicalRate = QStringLiteral("1");
    auto cell = MakeCell(texts);
    const double period = 0.01, spacing = 250e-6;
    double t = 0, last = 0;
    cell->applyPotential(0, e[0]);
    cell->setConnected(0, true);
    for (std::size_t k = 0; k < e.size(); ++k) {
        double sum = 0;
        int count = 0;
        do {
            t += spacing;
            sum += cell->current(t);
            ++count;
        } while (t <= (k + 1) * period);
        last = sum / count;
        if (k + 1 < e.size())
            cell->applyPotential(t, e[k + 1]);
    }
    return last;
}

void BM_EcSweep(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Sweep("EC"));
}
BENCHMARK(BM_EcSweep)->Unit(benchmark::kMillisecond);

// The same sweep of the plain couple, for comparison.
void BM_RedoxSweep(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Sweep("Redox"));
}
BENCHMARK(BM_RedoxSweep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
