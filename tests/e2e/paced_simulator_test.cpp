#include "calibration/ui/Tshowsem.h"
#include "measurement/PointFlagStore.h"
#include "simulated_bench.h"

#include <gtest/gtest.h>

namespace redox::test
{
namespace
{

// The program as it runs with the simulator: the run, the boards and the
// windows on one PC clock, here a virtual one that moves when the boards
// wait for it and when the program waits for its next timer tick.
struct PacedProgram {
    QTemporaryDir dir;
    ManualClock pc;
    sim::SimulatedSystem system{&pc};
    Instrument instrument{system, dir.path() + "/"};
    InstrumentRunDevice device{instrument};
    DataSet data;
    SweepParameters sweep;
    SweepLimits limits;
    Listener listener;
    MeasurementRun run{data, sweep, limits, device, pc, listener};

    PacedProgram()
    {
        instrument.setDataAddress(888);
        system.setCell(std::make_unique<electrochem::ResistorCell>(10000.0));
        instrument.SelDeviceChange(0);
        // 0.1 V/s in 1 mV steps: a point every 10 ms.
        sweep.SweepSpeed = 0.1;
        sweep.PotStep = 0.001;
        sweep.MeasPeriod = 0.01;
        sweep.Cycles = 1;
        const LimitTexts texts{"0", "0", "-100", "1000", "-200", "200", 2};
        limits = SweepLimitsOf(texts, sweep.PotStep);
    }

    // The main window's 110 ms timer for `ms` of PC time.
    void tickRunFor(std::int64_t ms)
    {
        const std::int64_t end = pc.msecs() + ms;
        while (pc.msecs() < end && run.Running()) {
            const std::int64_t due = pc.msecs() + 110;
            run.Tick();
            pc.waitUntil(due);
        }
    }
};

// Opening the open-circuit display 3 s into a run made the point count jump
// from about 300 to 1670 within 200 ms: its averaging on the PC clock ran
// the boards a hundred times too fast.
TEST(PacedSimulator, PointsFollowThePcClockWhenTheOpenCircuitDisplayAveragesDuringARun)
{
    PacedProgram program;
    program.run.Start(false, 3, QStringLiteral("15.12.2026 07:00:00"));
    const std::int64_t runStart = program.pc.msecs();
    program.tickRunFor(3000);
    ASSERT_TRUE(program.run.Running());
    EXPECT_NEAR(program.data.PointCount, 300, 15);

    Tshowsem display(program.instrument, program.pc, [] { return 1.0; });
    display.show();
    for (int tick = 0; tick < 5; ++tick) {
        const std::int64_t due = program.pc.msecs() + 300;
        display.Timer1Timer();
        program.pc.waitUntil(due);
    }
    display.hide();
    program.tickRunFor(200);

    ASSERT_TRUE(program.run.Running());
    const double elapsed = static_cast<double>(program.pc.msecs() - runStart) * 1e-3;
    EXPECT_NEAR(elapsed, 4.7, 0.2);
    // The display held the boards for 1.5 s, in which the run read nothing:
    // its step then came late, and the sweep went on from there.
    EXPECT_NEAR(program.data.PointCount, (elapsed - 1.5) / program.sweep.MeasPeriod, 15);
    EXPECT_EQ(CountPointFlags(program.data).late, 1);
    EXPECT_NEAR(program.system.time().seconds(), static_cast<double>(program.pc.msecs()) * 1e-3,
                static_cast<double>(sim::TimeBase::PaceSlack) * 1e-9);
}

} // namespace
} // namespace redox::test
