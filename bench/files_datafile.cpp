// Saving and loading a data file of a million points: each should take under
// 60 ms of CPU and beat pandas by three times (bench/pandas_anchor.py runs
// this program and pandas side by side).
#include "common/TextFile.h"
#include "files/DataFile.h"
#include "files/DataFileLoad.h"
#include "files/DataFileOpen.h"
#include "files/TextExport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kPoints = 1'000'000;

const std::vector<redox::DataPoint> &millionPoints()
{
    static const std::vector<redox::DataPoint> points = [] {
        std::vector<redox::DataPoint> p(kPoints + 1);
        for (int i = 0; i <= kPoints; ++i)
            p[i] = {-0.1 + 1e-6 * i, 50e-6 * std::sin(i / 1000.0)};
        return p;
    }();
    return points;
}

redox::SavedMeasurement millionMeasurement()
{
    redox::SavedMeasurement m;
    m.Parameters.CurrMinEdit = QStringLiteral("-100");
    m.Parameters.CurrMaxEdit = QStringLiteral("100");
    m.Parameters.CurrUnitBox = QStringLiteral("uA");
    m.Parameters.PotMinEdit = QStringLiteral("-100");
    m.Parameters.PotMaxEdit = QStringLiteral("1000");
    m.Description = {QStringLiteral("Ferrocene 1 mM")};
    m.RunStartText = QStringLiteral("03.02.2016 14:05:09");
    m.Points = millionPoints();
    m.PointCount = kPoints;
    m.CurrentUnitFactor = 1e-6;
    m.PotentialDigits = 1;
    m.CurrentDigits = 2;
    return m;
}

void BM_SaveMillionPointFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("million.rxd"));
    const redox::SavedMeasurement m = millionMeasurement();
    for (auto _ : state) {
        QString error;
        if (!redox::SaveDataFile(path, m, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_SaveMillionPointFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The bytes alone, without the disk.
void BM_FormatMillionPointFile(benchmark::State &state)
{
    const redox::SavedMeasurement m = millionMeasurement();
    for (auto _ : state)
        benchmark::DoNotOptimize(redox::DataFileBytes(m));
}
BENCHMARK(BM_FormatMillionPointFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The text export of the same points, bytes alone.
void BM_ExportMillionPointText(benchmark::State &state)
{
    const redox::SavedMeasurement m = millionMeasurement();
    for (auto _ : state)
        benchmark::DoNotOptimize(redox::TextExportBytes(m));
}
BENCHMARK(BM_ExportMillionPointText)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// All three passes, as the main window runs them after reading the file.
void BM_LoadMillionPointFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("million.rxd"));
    QString error;
    redox::SaveDataFile(path, millionMeasurement(), &error);
    for (auto _ : state) {
        QByteArray lines;
        if (!redox::ReadDataFileBytes(path, lines, &error))
            state.SkipWithError(error.toStdString().c_str());
        const redox::DataFileSetup setup = redox::ReadDataFileSetup(lines);
        const QStringList description = redox::ReadDataFileDescription(lines);
        const redox::DataFilePoints points = redox::ReadDataFilePoints(lines, 1e-6);
        benchmark::DoNotOptimize(setup);
        benchmark::DoNotOptimize(description);
        if (points.PointCount != kPoints)
            state.SkipWithError("wrong point count");
    }
}
BENCHMARK(BM_LoadMillionPointFile)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same load as the main window runs it, with a progress bar watching
// (a callback that only counts), to show what the reports cost.
void BM_LoadMillionPointFileWatched(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("million.rxd"));
    QString error;
    redox::SaveDataFile(path, millionMeasurement(), &error);
    std::int64_t reports = 0;
    const redox::ProgressCallback count = [&](qint64, qint64) { return ++reports > 0; };
    for (auto _ : state) {
        redox::LoadedDataFile file;
        if (!redox::LoadDataFile(path, file, &error, count))
            state.SkipWithError(error.toStdString().c_str());
        redox::ScaleCurrents(file.Points, 1e-6);
        if (file.Points.PointCount != kPoints)
            state.SkipWithError("wrong point count");
    }
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_LoadMillionPointFileWatched)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
