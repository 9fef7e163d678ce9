#include "common/Clock.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "sim_BusDriver.h"

#include <gtest/gtest.h>

namespace redox::sim
{
namespace
{

constexpr std::int64_t Microsecond = 1000;
constexpr std::int64_t Second = 1'000'000'000;

struct SimulatedTimer : ::testing::Test {
    SimulatedSystem system;
    simtest::BusDriver bus{system};

    void stop() { bus.write(132, 0); }
    void start() { bus.write(133, 0); }
    void reset() { bus.write(134, 0); }
};

TEST_F(SimulatedTimer, EveryPortOperationCostsOneMicrosecondUnlessSet)
{
    const std::int64_t before = system.time().now();
    bus.write(150, 0); // six port writes
    bus.read(150);     // six writes and a read
    EXPECT_EQ(system.time().now() - before, 13 * Microsecond);

    system.time().setOperationCost(250);
    bus.write(150, 0);
    EXPECT_EQ(system.time().now() - before, 13 * Microsecond + 6 * 250);
}

TEST_F(SimulatedTimer, CountsAtOneHundredKilohertzOfSimulatedTime)
{
    stop();
    reset();
    EXPECT_EQ(bus.count(), 0u);
    start();
    const std::int64_t started = system.time().now();
    system.time().advance(2 * Second);
    // Reading a byte takes 7 us of bus time; the count is taken at its strobe.
    const std::uint32_t count = bus.count();
    const std::int64_t elapsed = system.time().now() - started;
    EXPECT_GE(count, 200000u);
    EXPECT_LE(count, static_cast<std::uint32_t>(elapsed / (10 * Microsecond)));
}

TEST_F(SimulatedTimer, StopHoldsStartResumesResetClears)
{
    reset();
    start();
    system.time().advance(Second);
    stop();
    const std::uint32_t held = bus.count();
    EXPECT_NEAR(held, 100000.0, 2.0);
    system.time().advance(Second);
    EXPECT_EQ(bus.count(), held);

    start();
    system.time().advance(Second / 2);
    // Starting a running timer changes nothing.
    start();
    system.time().advance(Second / 2);
    EXPECT_NEAR(bus.count(), 200000.0, 10.0);

    // Reset clears a running timer, which goes on counting from zero.
    reset();
    system.time().advance(Second / 10);
    EXPECT_NEAR(bus.count(), 10000.0, 10.0);
}

TEST_F(SimulatedTimer, BytesAreReadWithoutALatch)
{
    reset();
    start();
    // Just below a carry into bit 8: the low byte is read before it, the
    // next byte after it.
    system.time().advance(255 * 10 * Microsecond + 4 * Microsecond);
    const std::uint8_t low = bus.read(132);
    const std::uint8_t high = bus.read(133);
    EXPECT_EQ(low, 255);
    EXPECT_EQ(high, 1);
}

TEST_F(SimulatedTimer, WrapsAfterTwoToTheThirtyTwoCounts)
{
    reset();
    start();
    system.time().advance((std::int64_t{1} << 32) * 10 * Microsecond + Second);
    EXPECT_NEAR(bus.count(), 100000.0, 10.0);
}

TEST_F(SimulatedTimer, PassesTheInstrumentTestsTimerCheckOnPortTimeAlone)
{
    stop();
    reset();
    EXPECT_EQ(bus.read(132), 0);
    for (int i = 0; i < 10; ++i)
        start();
    EXPECT_NE(bus.read(132), 0);
}

TEST(SimulatedTime, NeverFallsBehindThePcClockNorGoesBack)
{
    ManualClock pc;
    pc.set(5000);
    SimulatedSystem system(&pc);
    simtest::BusDriver bus(system);
    EXPECT_EQ(system.time().now(), 0);

    pc.advance(20);
    EXPECT_EQ(system.time().now(), 20 * 1'000'000);
    // Port operations go on from there.
    bus.write(150, 0);
    EXPECT_EQ(system.time().now(), 20 * 1'000'000 + 6 * Microsecond);
    // While the PC clock stands still, port operations alone move time on,
    // so the timer check works between two ticks of a millisecond clock.
    bus.write(134, 0);
    bus.write(133, 0);
    for (int i = 0; i < 10; ++i)
        bus.write(133, 0);
    EXPECT_NE(bus.read(132), 0);

    // Many operations run ahead of the PC clock; it never pulls time back.
    for (int i = 0; i < 1000; ++i)
        bus.read(132);
    const std::int64_t ahead = system.time().now();
    EXPECT_GT(ahead, 21 * 1'000'000);
    pc.advance(1);
    EXPECT_EQ(system.time().now(), ahead);
}

TEST(SimulatedTime, SimClockReadsTheSimulatedMilliseconds)
{
    SimulatedSystem system;
    SimClock clock(system.time());
    EXPECT_EQ(clock.msecs(), 0);
    system.time().advance(2'500'000);
    EXPECT_EQ(clock.msecs(), 2);
    // Looking at the clock costs no port time.
    EXPECT_EQ(clock.msecs(), 2);
    EXPECT_EQ(system.time().now(), 2'500'000);
}

} // namespace
} // namespace redox::sim
