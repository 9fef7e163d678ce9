// CPU time of one 110 ms tick of a run against the simulated system with the
// default redox cell: the window must stay responsive during a run.
#include "app/InstrumentRunDevice.h"
#include "graph/GraphScaling.h"
#include "instrument/Instrument.h"
#include "instrument/sim/CellFactory.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "measurement/MeasurementRun.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace redox;

namespace {

class QuietListener final : public RunListener
{
public:
    void SetPanel(Panel, const QString &) override {}
    void DrawPoint(double, double) override {}
    void RunStopped(bool) override {}
    QString PrePotText() const override { return {}; }
    QString CurrentUnitText() const override { return QStringLiteral("uA"); }
    bool StopOnChecked() const override { return false; }
};

void RunTick(benchmark::State &state)
{
    sim::SimulatedSystem system;
    sim::SimulatorSettings settings; // the default cell of a fresh program
    system.apply(settings);
    Instrument instrument(system, QDir::tempPath() + "/");
    instrument.setDataAddress(888);
    InstrumentRunDevice device(instrument);
    sim::SimClock clock(system.time());
    DataSet data;
    SweepParameters sweep{0.1, 0.001, 0.01, 1000, 0, 0};
    GraphState graph;
    AxisTexts texts{"0", "0", "-100", "1000", "-100", "100", 2};
    AxisLabels labels;
    XYFactors(texts, sweep.PotStep, 1000, 700, graph, labels);
    QuietListener listener;
    MeasurementRun run(data, sweep, graph, device, clock, listener);
    run.Start(false, 2, {});
    for (auto _ : state) {
        if (!run.Running()) {
            state.PauseTiming();
            run.Start(false, 2, {});
            state.ResumeTiming();
        }
        run.Tick();
    }
}
BENCHMARK(RunTick)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
