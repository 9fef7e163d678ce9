/*
 * Tests the two guards that decide whether "Set zero" may run. SmoothedReading takes, on each
 * tick, a mean, a count size and an overload flag, and reports whether the reading has settled.
 * ZeroWithin and ZeroRefusedText refuse a count offset too far from 2048. Each case restarts a
 * reading and checks both flags after every tick.
 */
#include "calibration/SmoothedReading.h"
#include "calibration/ZeroSetting.h"

#include <gtest/gtest.h>

#include <vector>

namespace redox
{
namespace
{

// Tick by tick: whether "Set zero" may take the reading.
TEST(SmoothedReading, SettlesOnlyOnceTwoMeansAgreeAndTheSmoothingHasCaughtUp)
{
    struct Case {
        const char *name;
        double first;
        double countSize;
        std::vector<double> means;
        std::vector<bool> overloads;
        std::vector<bool> settled;
    };
    // Measured in counts of the given size, means half a count apart agree and means two counts
    // apart do not. In "settling" the smoothed value halves its lag each tick: 0 goes to -20, -20,
    // -15, -12.25, -10.875, -10.1875, so it is close to the -9.5 means only at the last tick. No
    // case settles on its first tick.
    const std::vector<Case> cases = {
        {"steady", -100, 1, {-100, -100.5}, {false, false}, {false, true}},
        // Still falling from the previous range: the means agree at the
        // fourth tick, but the smoothed value lags behind for two more.
        {"settling",
         0,
         1,
         {-40, -20, -10, -9.5, -9.5, -9.5},
         {false, false, false, false, false, false},
         {false, false, false, false, false, true}},
        {"overload and the tick after it",
         3,
         1,
         {3, 3, 3, 3},
         {false, true, false, false},
         {false, false, false, true}},
        {"inverted amplifier: negative count size",
         -2e-6,
         -1e-6,
         {-2e-6, -2.5e-6},
         {false, false},
         {false, true}},
        {"drifting again after settling",
         5,
         1,
         {5, 5, 7},
         {false, false, false},
         {false, true, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmoothedReading reading;
        reading.restart(c.first);
        EXPECT_FALSE(reading.settled());
        for (std::size_t i = 0; i < c.means.size(); ++i) {
            reading.add(c.means[i], c.countSize, c.overloads[i]);
            EXPECT_EQ(reading.settled(), c.settled[i]) << "tick " << i;
            EXPECT_EQ(reading.overloaded(), c.overloads[i]) << "tick " << i;
        }
    }
}

TEST(SmoothedReading, RestartForgetsTheOldRangeAndSmoothsFromTheFirstReading)
{
    SmoothedReading reading;
    reading.restart(3e-6);
    reading.add(3e-6, 1e-6, false);
    reading.add(3e-6, 1e-6, false);
    ASSERT_TRUE(reading.settled());
    reading.restart(-2e-11);
    EXPECT_FALSE(reading.settled());
    // Restart sets the value to its argument and forgets the settled state, so the next tick
    // smooths from there: (-2e-11 + -4e-11) / 2 = -3e-11.
    EXPECT_DOUBLE_EQ(reading.value(), -2e-11);
    reading.add(-4e-11, 1e-11, false);
    EXPECT_DOUBLE_EQ(reading.value(), -3e-11);
}

TEST(SetZero, ZerosFarBeyondAnyConvertersOffsetAreRefused)
{
    struct Case {
        double countOffset;
        double limit;
        bool within;
    };
    // The zero is 2048 minus the offset. The current limit admits a zero of exactly 100 and
    // refuses -100.01. The meter limit admits 150 and refuses -200.5.
    const std::vector<Case> cases = {
        {2048 + 99.99, kCurrentZeroLimit, true}, // zero -99.99
        {2048 - 100, kCurrentZeroLimit, true},   // zero 100
        {2048 + 100.01, kCurrentZeroLimit, false},
        {2048 + 226.12, kCurrentZeroLimit, false},   // a range still settling
        {2048 + 62495.02, kCurrentZeroLimit, false}, // no instrument on the port
        {2048 - 150, kMeterZeroLimit, true},
        {2048 + 200.5, kMeterZeroLimit, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZeroWithin(c.countOffset, c.limit), c.within) << c.countOffset;

    // The refusal text gives the zero with two decimals and the allowed span.
    const QString text = ZeroRefusedText(2048 + 226.12, kCurrentZeroLimit);
    EXPECT_TRUE(text.contains(QStringLiteral("-226.12"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-100 .. 100"))) << text.toStdString();
}

} // namespace
} // namespace redox
