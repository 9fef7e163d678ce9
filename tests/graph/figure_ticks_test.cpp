/*
 * Checks how axis ticks are chosen and written. Round steps are picked for a value range capped by
 * a tick count. A coarser step is picked when labels, measured by a supplied width function, would
 * not keep a gap on an axis of given pixel length. The tick labels and axis titles are checked as
 * printed text.
 */
#include "figure/Figure.h"
#include "figure/Ticks.h"

#include <gtest/gtest.h>

namespace redox
{
namespace
{

TEST(FigureTicks, RoundStepsKeepBothEndsThatFallOnAStep)
{
    // Each case gives the range, the most ticks allowed, and the expected step and outer ticks.
    struct Case {
        double lo, hi;
        int most;
        double step, first, last;
    };
    // Ends reached by summing tenths in binary are still ends.
    for (const Case &c : {Case{-100, 1000, 12, 100, -100, 1000}, Case{-0.3, 0.9, 12, 0.1, -0.3, 0.9},
                          Case{0, 1, 5, 0.2, 0, 1}, Case{-20, 20, 10, 5, -20, 20},
                          Case{0.03, 0.97, 10, 0.1, 0.1, 0.9}, Case{1000, -100, 12, 100, -100, 1000}}) {
        // In the 0.03 to 0.97 case the ends are off the 0.1 grid, so ticks stay inside at 0.1 and
        // 0.9. The reversed 1000 to -100 case must give the same ticks as -100 to 1000.
        const AxisTicks ticks = RoundTicks(c.lo, c.hi, c.most);
        ASSERT_FALSE(ticks.Values.empty()) << c.lo << " " << c.hi;
        EXPECT_DOUBLE_EQ(ticks.Step, c.step) << c.lo << " " << c.hi;
        EXPECT_NEAR(ticks.Values.front(), c.first, 1e-9) << c.lo << " " << c.hi;
        EXPECT_NEAR(ticks.Values.back(), c.last, 1e-9) << c.lo << " " << c.hi;
    }
    // A zero-width range, a NaN end or an infinite end must each give no ticks.
    for (auto [lo, hi] : {std::pair{1.0, 1.0}, std::pair{0.0, std::nan("")},
                          std::pair{-double(INFINITY), 0.0}})
        EXPECT_TRUE(RoundTicks(lo, hi, 10).Values.empty()) << lo << " " << hi;
}

TEST(FigureTicks, FittingTicksLeaveRoomBetweenLabels)
{
    // 7 pixels a character: "-100" and "1000" need 28.
    const auto extent = [](const QString &text) { return 7.0 * double(text.size()); };
    for (double length : {60.0, 150.0, 400.0, 2000.0}) {
        const AxisTicks ticks = FittingTicks(-100, 1000, length, extent, 10);
        ASSERT_GE(ticks.Values.size(), 2u) << length;
        // Pixels per mV along the axis. At 150 px this is about 0.136, so 100 mV steps would lie
        // 13.6 px apart, short of the 38 px that two four-character labels and the 10 px gap need.
        const double perValue = length / 1100;
        for (std::size_t k = 1; k < ticks.Values.size(); ++k) {
            const double apart = (ticks.Values[k] - ticks.Values[k - 1]) * perValue;
            // The room asked for is half of each neighbour's width, as for labels centred on their
            // ticks, plus the gap passed to FittingTicks.
            const double needed = (extent(TickText(ticks.Values[k], ticks.Decimals)) +
                                   extent(TickText(ticks.Values[k - 1], ticks.Decimals))) / 2 + 10;
            EXPECT_GE(apart, needed - 1e-9) << length;
        }
    }
    // A long axis keeps its round steps fine, a short one coarse.
    EXPECT_LT(FittingTicks(-100, 1000, 2000, extent, 10).Step,
              FittingTicks(-100, 1000, 150, extent, 10).Step);
}

TEST(FigureTicks, TextsHaveTheStepsDecimalsATrueMinusAndNoNegativeZero)
{
    // U+2212 is the typographic minus sign, not the ASCII hyphen.
    EXPECT_EQ(TickText(-100, 0), QString(QChar(0x2212)) + "100");
    // A tiny negative value that rounds to zero prints without a sign.
    EXPECT_EQ(TickText(-1e-17, 1), "0.0");
    EXPECT_EQ(TickText(0.5, StepDecimals(0.5)), "0.5");
    EXPECT_EQ(TickText(0.3, StepDecimals(0.1)), "0.3");
    EXPECT_EQ(StepDecimals(200), 0);
    EXPECT_EQ(StepDecimals(0.02), 2);
}

TEST(FigureTicks, AxisTitlesWriteTheirUnitsAsPrinted)
{
    EXPECT_EQ(AxisTitle("I", "uA"), QStringLiteral("I / µA"));
    EXPECT_EQ(AxisTitle("I", "nA"), QStringLiteral("I / nA"));
    EXPECT_EQ(AxisTitle("E", "mV"), QStringLiteral("E / mV"));
    EXPECT_EQ(AxisTitle("t", "s"), QStringLiteral("t / s"));
    EXPECT_EQ(AxisTitle("n", ""), QStringLiteral("n"));
}

} // namespace
} // namespace redox
