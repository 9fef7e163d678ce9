/*
 * Checks the arithmetic and text formatting behind the calibration windows by calling free
 * functions with tables of cases. Each model's current range list is tied to the shared display
 * table by a row offset. Readings are formatted in the unit and decimals of their range. Zero
 * setting turns a reading into a count offset. The averaging test advances a ManualClock from
 * inside the reading callback, so the window closes at a known call.
 */
#include "calibration/CurrentCalibration.h"
#include "calibration/MeterCalibration.h"
#include "calibration/ReadingAverage.h"
#include "calibration/ZeroSetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace redox
{
namespace
{

// Model 0's list starts at display row 0. kTableB, for the other models, matches display rows 3 to
// 9, so rows 8 and 9 are reached only through it.
const QStringList kTableA = {"1 A", "100 mA", "10 mA", "1 mA", "100 uA", "10 uA", "1 uA", "100 nA"};
const QStringList kTableB = {"1 mA", "100 uA", "10 uA", "1 uA", "100 nA", "10 nA", "1 nA"};

TEST(CurrentRangeList, EachModelListsItsPotentiostatsRangesWithItsRowOffset)
{
    struct Case {
        int model;
        QStringList texts;
        int rowOffset;
    };
    const std::vector<Case> cases = {
        {0, kTableA, 0}, {1, kTableB, 3}, {2, kTableB, 3}, {3, kTableB, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        const CurrentRangeList list = CurrentRangesOf(c.model);
        EXPECT_EQ(list.texts, c.texts);
        EXPECT_EQ(list.rowOffset, c.rowOffset);
        // Every entry must land on the display row of the same range, or the
        // dialog would switch on one range and label it as another.
        for (int i = 0; i < list.texts.size(); ++i)
            EXPECT_EQ(QLatin1String(CurrentDisplay(list.rowOffset + i).rangeText), list.texts[i]);
    }
}

TEST(CurrentDisplay, ReadingsShowInTheUnitAndDecimalsOfTheirRange)
{
    struct Case {
        int row;
        double amperes;
        double nominal;
        const char *text;
    };
    // Rows run in decades from 1 A to 1 nA, and each reading is scaled to its row's unit and
    // rounded: 6e-11 A on row 6 is 0.00006 uA, which rounds up to "0.0001 uA".
    const std::vector<Case> cases = {
        {0, 0.98766, 1, "0.9877 A"},        {1, 0.0123456, 0.1, "12.35 mA"},
        {2, -0.0012346, 0.01, "-1.235 mA"}, {3, 1.23e-4, 0.001, "0.1230 mA"},
        {4, -1.24e-5, 1e-4, "-12.40 uA"},   {5, 3.2106e-6, 1e-5, "3.211 uA"},
        {6, 6e-11, 1e-6, "0.0001 uA"},      {7, 9.9e-8, 1e-7, "99.00 nA"},
        {8, -1e-15, 1e-8, "-0.000 nA"}, // a negative that rounds to zero keeps its sign
        {9, 1.5e-9, 1e-9, "1.5000 nA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(CurrentReadingText(c.amperes, c.row), QLatin1String(c.text));
        EXPECT_EQ(CurrentDisplay(c.row).nominal, c.nominal);
    }
}

TEST(DacRanges, TextsAndTheSpansThatSelectThem)
{
    EXPECT_EQ(DacRangeTexts(), QStringList({"5 V", "2 V", "0.5 V", "0.2 V"}));
    // Each span is half the voltage in the matching text, so "5 V" gives 2.5 and "0.2 V" gives
    // 0.1.
    const std::vector<double> spans = {2.5, 1, 0.25, 0.1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(DacRangeSpan(i), spans[i]) << i;
}

TEST(MeterDisplay, VoltRangesShowVoltsAndMillivoltRangesMillivolts)
{
    struct Case {
        int range;
        double volts;
        const char *text;
    };
    // Volt ranges 0 and 1 keep four decimals and millivolt ranges 2 and 3 keep two: 0.123456 V is
    // 123.456 mV, shown as "123.46 mV".
    const std::vector<Case> cases = {
        {0, 0.12346, "0.1235 V"},   {1, -0.00004, "-0.0000 V"}, {1, 1.5, "1.5000 V"},
        {2, 0.123456, "123.46 mV"}, {3, -0.0101, "-10.10 mV"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MeterReadingText(c.volts, c.range), QLatin1String(c.text)) << c.range;
    // The open-circuit text is always in millivolts with one decimal: -231.44 mV shows as "-231.4
    // mV".
    EXPECT_EQ(OpenCircuitText(-0.23144), QStringLiteral("-231.4 mV"));
    EXPECT_EQ(OpenCircuitText(0.00004), QStringLiteral("0.0 mV"));
    for (int model = 0; model < 4; ++model)
        EXPECT_EQ(MeterRangeTexts(model), QStringList({"5 V", "2 V", "500 mV", "200 mV"})) << model;
}

TEST(SetZero, TakesThePresentReadingAsTheNewZero)
{
    struct Case {
        double offset, reading, scale;
        double newOffset;
        const char *zeroText;
    };
    // The new offset is offset + reading / scale, and the zero text is 2048 minus it with two
    // decimals: 2048 + 3e-6 / 1e-6 = 2051 gives zero "-3.00". A negative scale moves the other
    // way: 4.8e-5 / -1e-6 = -48, which gives offset 2000.
    const std::vector<Case> cases = {
        {2048, 3e-6, 1e-6, 2051, "-3.00"},    // current range, 1 uA per count
        {2048, 0.01, 0.001, 2058, "-10.00"},  // meter, 1 mV per count
        {2051, -2e-6, 1e-6, 2049, "-1.00"},   // zeroing again from a calibrated range
        {2048, 4.8e-5, -1e-6, 2000, "48.00"}, // inverted current amplifier
        {2048, 0, 1e-6, 2048, "0.00"},
        {2047.996, 0, 1e-6, 2047.996, "0.00"}, // two decimals are all the file keeps
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zeroText);
        const auto offset = ZeroedCountOffset(c.offset, c.reading, c.scale);
        ASSERT_TRUE(offset.has_value());
        EXPECT_NEAR(*offset, c.newOffset, 1e-9);
        EXPECT_EQ(ZeroTextOf(*offset), QLatin1String(c.zeroText));
    }
}

TEST(SetZero, FactorOfZeroOrOverflowLeavesTheZeroAlone)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A zero scale, or an infinite or NaN reading, returns no offset, so the caller keeps the old
    // zero.
    EXPECT_FALSE(ZeroedCountOffset(2048, 0, 0).has_value());
    EXPECT_FALSE(ZeroedCountOffset(2048, 1e-6, 0).has_value());
    EXPECT_FALSE(ZeroedCountOffset(2048, inf, 1e-6).has_value());
    EXPECT_FALSE(ZeroedCountOffset(2048, std::nan(""), 1e-6).has_value());
}

TEST(ReadingAverage, ReadsUntilTheWindowHasPassedAndAveragesEveryReading)
{
    // The clock starts at 1000 ms and four readings still fit, so the window is timed from the
    // call, not from clock zero.
    ManualClock clock;
    clock.set(1000);
    std::vector<double> values;
    // Each reading costs 40 ms: 0, 40, 80, 120 ms left the window open, the
    // fourth ends at 160 ms.
    const double mean = AverageReadings(clock, kReadingWindowMs, [&] {
        clock.advance(40);
        values.push_back(static_cast<double>(values.size()));
        return values.back();
    });
    EXPECT_EQ(values.size(), 4u);
    EXPECT_DOUBLE_EQ(mean, 1.5);

    // A reading slower than the window still gives one value.
    int calls = 0;
    EXPECT_EQ(AverageReadings(clock, kReadingWindowMs,
                              [&] {
                                  ++calls;
                                  clock.advance(500);
                                  return 7.0;
                              }),
              7.0);
    EXPECT_EQ(calls, 1);
}

TEST(ReadingAverage, SmoothingFollowsHalfWayAndRecoversFromAnInfiniteValue)
{
    // Each step lands halfway between the old value and the new reading. A non-finite old value is
    // replaced by the reading itself.
    EXPECT_DOUBLE_EQ(SmoothReading(0, 4e-6), 2e-6);
    EXPECT_DOUBLE_EQ(SmoothReading(2e-6, 4e-6), 3e-6);
    EXPECT_EQ(SmoothReading(std::numeric_limits<double>::infinity(), 1e-6), 1e-6);
    EXPECT_EQ(SmoothReading(std::nan(""), -2e-6), -2e-6);
}

} // namespace
} // namespace redox
