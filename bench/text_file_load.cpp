// Reading a text file of one million lines (what a settings or calibration
// file is read with): reading, decoding and splitting under 60 ms of CPU, for
// plain ASCII, UTF-8 proper and a file with a Windows-1252 byte.
#include "common/TextFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

enum class Text { Ascii, Utf8, Windows1252 };

QByteArray millionLines(Text kind)
{
    QStringList lines;
    lines.reserve(1'000'000);
    // A unit with a micro sign on every line makes every line UTF-8 proper.
    const QString unit = kind == Text::Utf8 ? QString::fromUtf16(u"\t\u00B5A") : QString();
    for (int i = 0; i < 1'000'000; ++i)
        lines.append(QStringLiteral("%1\t-0.123456\t%2").arg(i).arg(i * 1.5e-6, 0, 'f', 9) + unit);
    QByteArray bytes = redox::JoinLinesCrLf(lines);
    if (kind == Text::Windows1252)
        bytes.append('\xB5'); // one Windows-1252 byte sends it down the fallback path
    return bytes;
}

void loadFile(benchmark::State &state, Text kind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rxd"));
    QString error;
    if (!redox::WriteFileAtomic(path, millionLines(kind), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        redox::TextLines lines;
        redox::ReadTextLines(path, lines, &error);
        benchmark::DoNotOptimize(lines);
    }
}

void BM_LoadMillionLinesAscii(benchmark::State &state)
{
    loadFile(state, Text::Ascii);
}

void BM_LoadMillionLinesUtf8(benchmark::State &state)
{
    loadFile(state, Text::Utf8);
}

void BM_LoadMillionLinesWindows1252(benchmark::State &state)
{
    loadFile(state, Text::Windows1252);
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

BENCHMARK(BM_LoadMillionLinesAscii)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadMillionLinesUtf8)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadMillionLinesWindows1252)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_JoinMillionLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
