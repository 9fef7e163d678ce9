#include "calibration/ReadingAverage.h"
#include "common/Clock.h"
#include "electrochem/ResistorCell.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimulatedSystem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace redox::sim
{
namespace
{

constexpr std::int64_t Millisecond = 1'000'000;

// The simulated boards on the program's PC clock, here a virtual one that
// moves only when something waits on it.
struct PacedSimulator : ::testing::Test {
    QTemporaryDir calibrationDir;
    ManualClock pc;
    SimulatedSystem system{&pc};
    Instrument instrument{system, calibrationDir.path()};

    void SetUp() override
    {
        instrument.setDataAddress(888);
        system.setBoardErrors(false);
        system.setCell(std::make_unique<electrochem::ResistorCell>(10000.0));
        instrument.SelDeviceChange(0);
        instrument.PotentiostatOn(2, 1e-4, 1.0, 0.1);
    }

    // How far the boards' time is ahead of the PC clock.
    std::int64_t lead() const { return system.time().now() - pc.msecs() * Millisecond; }
};

TEST_F(PacedSimulator, ReadingFlatOutNeverGetsAheadOfThePcClockByMoreThanTheSlack)
{
    std::int64_t largestLead = 0;
    for (int i = 0; i < 20000; ++i) {
        instrument.PotentiostatGetCurrent();
        largestLead = std::max(largestLead, lead());
    }
    EXPECT_LE(largestLead, TimeBase::PaceSlack);
    EXPECT_GT(pc.msecs(), 500) << "the reads waited for the PC clock";

    // Unpaced, the same reads leave the PC clock far behind.
    system.time().setPaced(false);
    for (int i = 0; i < 20000; ++i)
        instrument.PotentiostatGetCurrent();
    EXPECT_GT(lead(), 100 * Millisecond);
}

TEST_F(PacedSimulator, AveragingTimedOnThePcClockSeesTheReadingRateOfRealBoards)
{
    // Five ticks of a calibration window, 155 ms of readings every 300 ms.
    const std::int64_t start = system.time().now();
    for (int tick = 0; tick < 5; ++tick) {
        const std::int64_t due = pc.msecs() + 300;
        int readings = 0;
        const double mean = AverageReadings(pc, kReadingWindowMs, [&] {
            ++readings;
            return instrument.PotentiostatGetCurrent();
        });
        EXPECT_NEAR(mean, 10e-6, 0.2e-6);
        EXPECT_GT(readings, 2500) << "tick " << tick;
        EXPECT_LT(readings, 6000) << "tick " << tick;
        pc.waitUntil(due);
    }
    // Board time is PC time: 1.5 s, not minutes.
    EXPECT_NEAR(static_cast<double>(system.time().now() - start) * 1e-9, 1.5, 0.01);
}

TEST(SimulatedTime, AClockThatCannotWaitLeavesTheBoardsUnpacedButWorking)
{
    // The simulated time's own clock view cannot be waited on: nothing
    // hangs, the time just runs ahead as without a clock.
    struct StillClock final : Clock {
        std::int64_t msecs() const override { return 7; }
    } still;
    SimulatedSystem system(&still);
    for (int i = 0; i < 100000; ++i)
        system.read(888);
    EXPECT_EQ(system.time().now(), 100000 * 1000);
}

} // namespace
} // namespace redox::sim
