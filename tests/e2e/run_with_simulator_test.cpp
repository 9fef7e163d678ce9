#include "app/InstrumentRunDevice.h"
#include "graph/GraphScaling.h"
#include "instrument/Instrument.h"
#include "instrument/sim/ResistorCell.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "measurement/MeasurementRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace redox;

namespace {

class Listener final : public RunListener
{
public:
    int points = 0;
    int stops = 0;
    bool tooFast = false;
    void SetPanel(Panel, const QString &) override {}
    void DrawPoint(double, double) override { ++points; }
    void RunStopped(bool fast) override
    {
        ++stops;
        tooFast = fast;
    }
    QString PrePotText() const override { return QStringLiteral("0"); }
    QString CurrentUnitText() const override { return QStringLiteral("uA"); }
    bool StopOnChecked() const override { return false; }
};

// The program's run against the simulated boards, on the simulated time base
// alone, so every sweep is exactly repeatable.
struct SimulatedBench {
    QTemporaryDir dir;
    sim::SimulatedSystem system;
    sim::SimClock clock{system.time()};
    Instrument instrument{system, dir.path() + "/"};
    InstrumentRunDevice device{instrument};
    DataSet data;
    SweepParameters sweep;
    GraphState graph;
    Listener listener;
    MeasurementRun run{data, sweep, graph, device, clock, listener};

    explicit SimulatedBench(int model)
    {
        instrument.setDataAddress(888);
        system.setModel(model);
        system.setBoardErrors(false);
        system.setNoise(0);
        system.setCell(std::make_unique<sim::ResistorCell>(10000.0));
        instrument.SelDeviceChange(model);
        AxisTexts texts{"0", "0", "-100", "1000", "-200", "200", 2};
        AxisLabels labels;
        sweep.SweepSpeed = 0.1;
        sweep.PotStep = 0.001;
        sweep.MeasPeriod = 0.01;
        sweep.Cycles = 1;
        XYFactors(texts, sweep.PotStep, 1000, 700, graph, labels);
    }

    void runToEnd(int maxTicks = 1000)
    {
        run.Start(false, 3, QStringLiteral("15.12.2026 07:00:00"));
        for (int i = 0; i < maxTicks && run.Running(); ++i)
            run.Tick();
    }
};

} // namespace

TEST(RunWithSimulator, DefaultSweepOnEveryModelGivesTheWorkedPointsAndOhmicCurrents)
{
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        SimulatedBench bench(model);
        ASSERT_TRUE(bench.instrument.DeviceTest());
        bench.runToEnd();
        ASSERT_FALSE(bench.run.Running());
        EXPECT_EQ(bench.data.PointCount, 2199);
        EXPECT_EQ(bench.listener.points, 2199);
        EXPECT_FALSE(bench.listener.tooFast);
        const std::vector<std::pair<int, double>> expected = {
            {0, 0}, {99, -0.099}, {100, -0.098}, {1198, 1.0}, {1199, 0.999}, {2198, 0}};
        for (auto [index, volts] : expected) {
            const DataPoint &p = bench.data.Points[static_cast<size_t>(index)];
            EXPECT_NEAR(p.Potential, volts, 1e-9) << "point " << index;
        }
        // 10 kohm: 100 uA at 1 V, anodic positive, within a few converter
        // counts of the range chosen for 200 uA.
        const DataPoint &top = bench.data.Points[1198];
        EXPECT_NEAR(top.Current, 100e-6, 0.5e-6);
        const DataPoint &low = bench.data.Points[99];
        EXPECT_NEAR(low.Current, -9.9e-6, 0.5e-6);
    }
}

TEST(RunWithSimulator, ReadingsPerPointFollowTheBusCost)
{
    SimulatedBench bench(0);
    bench.runToEnd();
    // 22 s of sweep at about a microsecond per port operation: thousands of
    // readings average into each 10 ms point, and none falls behind.
    EXPECT_EQ(bench.data.PointCount, 2199);
    EXPECT_NEAR(bench.system.time().seconds(), 22.0, 0.2);
}

TEST(RunWithSimulator, SlowBusEndsWithSweepSpeedTooFast)
{
    SimulatedBench bench(0);
    bench.system.time().setOperationCost(500'000); // half a millisecond per port access
    bench.run.Start(false, 2, {});
    for (int i = 0; i < 20 && bench.run.Running(); ++i)
        bench.run.Tick();
    bench.run.Stop();
    EXPECT_TRUE(bench.listener.tooFast);
}
