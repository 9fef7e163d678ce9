// Building the data text view for a million rows must stay under 2 s. The
// whole table as text and as file bytes (what copy and write produce) is
// measured beside it: each under 150 ms of CPU.
#include "files/DataView.h"
#include "files/ui/TViewdata.h"
#include "common/ui/Prompter.h"

#include <QApplication>
#include <QAbstractItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

class NoPrompter final : public redox::Prompter
{
public:
    Button message(Icon, const QString &, const QString &, int) override { return Ok; }
    std::optional<QString> openFileName(const QString &, const QString &, const QStringList &,
                                        int *) override
    {
        return std::nullopt;
    }
    std::optional<QString> saveFileName(const QString &, const QString &, const QStringList &,
                                        int *) override
    {
        return std::nullopt;
    }
    QStringList openFileNames(const QString &, const QString &, const QStringList &) override
    {
        return {};
    }
    std::optional<QColor> color(const QColor &) override { return std::nullopt; }
    std::optional<QFont> font(const QFont &) override { return std::nullopt; }
    bool printerSetup(QPrinter &) override { return false; }
    int exec(QDialog &) override { return 0; }
};

redox::ViewSource millionRows()
{
    static const std::vector<redox::DataPoint> points = [] {
        std::vector<redox::DataPoint> p(1'000'001);
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = {-0.1 + 1e-6 * double(i), 50e-6 * std::sin(double(i) / 1000.0)};
        return p;
    }();
    redox::ViewSource s;
    s.Points = points;
    s.PointCount = 1'000'000;
    s.MeasPeriod = 0.01;
    s.PointsPerCycle = 2200;
    s.CurrentUnitFactor = 1e-6;
    s.CurrentDigits = 2;
    s.DampingFactor = 0.3;
    s.CurrUnitBox = QStringLiteral("uA");
    return s;
}

// What "Copy" puts on the clipboard: the table of the open view, whose
// model was built when the view was shown.
void BM_CopyMillionRowsAsText(benchmark::State &state)
{
    redox::DataViewModel model;
    model.Rebuild(redox::ViewColumns{}, millionRows());
    for (auto _ : state)
        benchmark::DoNotOptimize(model.TableText());
}
BENCHMARK(BM_CopyMillionRowsAsText)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same with the model built anew from the points each time.
void BM_RebuildAndCopyMillionRows(benchmark::State &state)
{
    const redox::ViewSource source = millionRows();
    for (auto _ : state)
        benchmark::DoNotOptimize(redox::ViewTable(redox::ViewColumns{}, source));
}
BENCHMARK(BM_RebuildAndCopyMillionRows)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// What "Write" puts into the file, the header line and every row.
void BM_WriteMillionRowsAsBytes(benchmark::State &state)
{
    redox::DataViewModel model;
    model.Rebuild(redox::ViewColumns{}, millionRows());
    for (auto _ : state)
        benchmark::DoNotOptimize(model.FileBytes());
}
BENCHMARK(BM_WriteMillionRowsAsBytes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ViewRefreshMillionRows(benchmark::State &state)
{
    NoPrompter prompter;
    const redox::ViewSource source = millionRows();
    redox::TViewdata view(QStringLiteral("/nonexistent/redoxlab.ini"), [&] { return source; },
                          prompter);
    for (auto _ : state) {
        view.Refresh();
        if (view.Memo1->model()->rowCount() != 1'000'001)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_ViewRefreshMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
