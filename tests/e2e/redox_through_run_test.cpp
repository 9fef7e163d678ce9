#include "app/InstrumentRunDevice.h"
#include "graph/GraphScaling.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/redox/RedoxCell.h"
#include "measurement/MeasurementRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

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

struct Voltammogram {
    double anodicPeak = 0, anodicPotential = 0;
    double cathodicPeak = 0, cathodicPotential = 0;
};

// A textbook reversible couple measured by the program's own run on ideal
// simulated boards: 100 mV to 700 mV and back, 1 mV steps.
Voltammogram Measure(double sweepSpeed, const sim::RedoxParameters &cell, const QString &currentLimit)
{
    QTemporaryDir dir;
    sim::SimulatedSystem system;
    system.setBoardErrors(false);
    // Half a count of converter noise, as on real boards, dithers the
    // quantisation away in the average of a point's readings.
    system.setNoise(0.5);
    system.setCell(std::make_unique<sim::RedoxCell>(cell));
    Instrument instrument(system, dir.path() + "/");
    instrument.setDataAddress(888);
    InstrumentRunDevice device(instrument);
    sim::SimClock clock(system.time());
    DataSet data;
    SweepParameters sweep;
    GraphState graph;
    QuietListener listener;
    MeasurementRun run(data, sweep, graph, device, clock, listener);

    sweep.SweepSpeed = sweepSpeed;
    sweep.PotStep = 0.001;
    sweep.MeasPeriod = sweep.PotStep / sweep.SweepSpeed;
    sweep.Cycles = 1;
    AxisTexts texts{"100", "100", "100", "700", "-" + currentLimit, currentLimit, 2};
    AxisLabels labels;
    XYFactors(texts, sweep.PotStep, 1000, 700, graph, labels);
    run.Start(true, 3, {});
    while (run.Running())
        run.Tick();

    Voltammogram v;
    for (int i = 0; i < data.PointCount; ++i) {
        const DataPoint &p = data.Points[static_cast<size_t>(i)];
        if (p.Current > v.anodicPeak)
            v = {p.Current, p.Potential, v.cathodicPeak, v.cathodicPotential};
        if (p.Current < v.cathodicPeak) {
            v.cathodicPeak = p.Current;
            v.cathodicPotential = p.Potential;
        }
    }
    return v;
}

sim::RedoxParameters ReversibleCouple()
{
    sim::RedoxParameters p;
    p.rateConstant = 1;
    p.diffusionOx = p.diffusionRed = 1e-5;
    p.concentrationOx = 0;
    p.concentrationRed = 1e-6; // 1 mM of the reduced form: oxidation first
    p.area = 0.0707;
    p.doubleLayer = 0;
    p.resistance = 0;
    return p;
}

} // namespace

TEST(RedoxThroughRun, ReversiblePeakFollowsRandlesSevcik)
{
    const sim::RedoxParameters cell = ReversibleCouple();
    // The current axis, and with it the instrument's range, fits the peak.
    for (auto [speed, limit] : {std::pair{0.01, "7"}, std::pair{0.1, "20"}}) {
        SCOPED_TRACE(speed);
        const Voltammogram v = Measure(speed, cell, QString::fromLatin1(limit));
        const double expected = sim::RandlesSevcikPeak(cell, 1e-6, 1e-5, speed);
        EXPECT_NEAR(v.anodicPeak / expected, 1.0, 0.015);
        EXPECT_LT(v.cathodicPeak, 0) << "reduction current is negative";
    }
}
