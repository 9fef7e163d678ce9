// Number reading and writing run once per value of a data file: a million
// points are two million numbers each way.
#include "common/NumberText.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

void BM_FixedTextMillion(benchmark::State &state)
{
    for (auto _ : state) {
        for (int i = 0; i < 1'000'000; ++i)
            benchmark::DoNotOptimize(redox::FixedText(i * -1.2345e-7, 9));
    }
}

void BM_StrToFloatMillion(benchmark::State &state)
{
    QStringList texts;
    for (int i = 0; i < 1000; ++i)
        texts.append(redox::FixedText(i * -1.2345e-7, 12));
    for (auto _ : state) {
        for (int round = 0; round < 1000; ++round)
            for (const QString &t : texts)
                benchmark::DoNotOptimize(redox::StrToFloat(t));
    }
}

} // namespace

BENCHMARK(BM_FixedTextMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrToFloatMillion)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
