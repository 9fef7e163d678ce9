// Closing the program with a description of tens of thousands of lines: the
// whole settings file is read, rewritten and written in one pass, so this
// stays a matter of milliseconds rather than the minute a rescan per line
// once took.
#include "app/MainSettings.h"
#include "common/ProfileFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

QStringList description(int lines)
{
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("line %1 of a long description of the experiment").arg(i);
    return text;
}

void BM_CloseWithLongDescription(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("redoxlab.ini"));
    const QStringList lines = description(int(state.range(0)));
    for (auto _ : state) {
        redox::ProfileFile file(path);
        redox::WriteMainSettings(file, redox::MainSettings{});
        redox::WriteDescription(file, lines);
        QString error;
        if (!file.UpdateFile(&error))
            state.SkipWithError(error.toStdString().c_str());
    }
}

// A file left by a hand (or an older program) with the whole description in
// it: every key of the close is looked up past those lines.
void BM_CloseOverALongFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("redoxlab.ini"));
    {
        redox::ProfileFile file(path);
        for (const QString &line : description(int(state.range(0))))
            file.WriteString(QStringLiteral("Setup"), line, QString());
        file.UpdateFile();
    }
    for (auto _ : state) {
        redox::ProfileFile file(path);
        redox::WriteMainSettings(file, redox::MainSettings{});
        redox::WriteDescription(file, description(100));
        benchmark::DoNotOptimize(file.UpdateFile());
    }
}

} // namespace

BENCHMARK(BM_CloseWithLongDescription)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseOverALongFile)->Arg(30'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
