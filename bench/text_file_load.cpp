// Reading a text file of one million lines (what a settings or calibration
// file is read with): reading, decoding and splitting under 60 ms of CPU.
#include "common/TextFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray millionLines(bool utf8)
{
    QStringList lines;
    lines.reserve(1'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        lines.append(QStringLiteral("%1\t-0.123456\t%2").arg(i).arg(i * 1.5e-6, 0, 'f', 9));
    QByteArray bytes = redox::JoinLinesCrLf(lines);
    if (!utf8)
        bytes.append('\xB5'); // one Windows-1252 byte sends it down the fallback path
    return bytes;
}

void loadFile(benchmark::State &state, bool utf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rxd"));
    QString error;
    if (!redox::WriteFileAtomic(path, millionLines(utf8), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        QStringList lines;
        redox::ReadTextLines(path, lines, &error);
        benchmark::DoNotOptimize(lines);
    }
}

void BM_LoadMillionLinesUtf8(benchmark::State &state)
{
    loadFile(state, true);
}

void BM_LoadMillionLinesWindows1252(benchmark::State &state)
{
    loadFile(state, false);
}

void BM_JoinMillionLines(benchmark::State &state)
{
    QStringList lines;
    for (int i = 0; i < 1'000'000; ++i)
        lines.append(QStringLiteral("%1\t-0.123456").arg(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(redox::JoinLinesCrLf(lines));
}

} // namespace

BENCHMARK(BM_LoadMillionLinesUtf8)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadMillionLinesWindows1252)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_JoinMillionLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
