/*
 * Builds a measurement run against the simulated boards and their own clock, so a test can drive
 * whole sweeps tick by tick without hardware or wall time. SimulatedBench owns every piece the run
 * needs and wires them in declaration order: the simulated system feeds the clock and the
 * instrument, the instrument feeds the run device, and the run takes the data set, sweep, limits,
 * device, clock and Listener. Listener only counts what the run reports. Tests either call
 * runToEnd or start and tick bench.run themselves.
 */
#pragma once

#include "app/InstrumentRunDevice.h"
#include "electrochem/ResistorCell.h"
#include "measurement/SweepLimits.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "measurement/MeasurementRun.h"

#include <QTemporaryDir>

#include <memory>

namespace redox::test
{

// Counts drawn points and stops; tooFast holds only the flag of the most recent stop, so a test
// that runs twice sees the second run's verdict.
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
    // Members are constructed top to bottom and each later one takes references to earlier ones,
    // so moving a line above the ones it uses would hand it unbuilt objects.
    QTemporaryDir dir;
    sim::SimulatedSystem system;
    sim::SimClock clock{system.time()};
    Instrument instrument{system, dir.path() + "/"};
    InstrumentRunDevice device{instrument};
    DataSet data;
    SweepParameters sweep;
    SweepLimits limits;
    Listener listener;
    MeasurementRun run{data, sweep, limits, device, clock, listener};

    explicit SimulatedBench(int model)
    {
        instrument.setDataAddress(888);
        system.setModel(model);
        system.setBoardErrors(false);
        system.setNoise(0);
        // A plain 10 kohm resistor gives a current that is the potential over 10000, e.g. 0.2 V
        // gives 20 uA.
        system.setCell(std::make_unique<electrochem::ResistorCell>(10000.0));
        instrument.SelDeviceChange(model);
        const LimitTexts texts{"0", "0", "-100", "1000", "-200", "200", 2};
        sweep.SweepSpeed = 0.1;
        sweep.PotStep = 0.001;
        sweep.MeasPeriod = 0.01;
        sweep.Cycles = 1;
        limits = SweepLimitsOf(texts, sweep.PotStep);
    }

    // A sweep at `speed` (V/s) in 1 mV steps with these axis texts.
    void setSweep(double speed, const LimitTexts &texts)
    {
        sweep.SweepSpeed = speed;
        sweep.PotStep = 0.001;
        // The period is derived from the step and the speed: at 1.0 V/s a 1 mV step lasts 1 ms,
        // and at 0.1 V/s it lasts 10 ms.
        sweep.MeasPeriod = sweep.PotStep / sweep.SweepSpeed;
        TakeSweepLimits(texts, sweep.PotStep, limits);
    }

    void runToEnd(int maxTicks = 1000, bool startMax = false)
    {
        run.Start(startMax, 3, QStringLiteral("15.12.2026 07:00:00"));
        // Stops after maxTicks even if the sweep is unfinished, so callers check run.Running()
        // afterwards.
        for (int i = 0; i < maxTicks && run.Running(); ++i)
            run.Tick();
    }
};

} // namespace redox::test
