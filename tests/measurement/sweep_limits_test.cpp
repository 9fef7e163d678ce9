/*
 * Checks how the limit texts typed for a sweep become a SweepLimits: vertex and range potentials
 * in mV turn into volts, current limits scale by the unit chosen, and the absolute maxima, display
 * digits and points per cycle follow from them. SweepLimitsOf builds the result from the texts and
 * step alone, while TakeSweepLimits updates an existing one and, when the potential limits are
 * unusable, keeps the derived values it had.
 */
#include "measurement/SweepLimits.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace redox
{
namespace
{

TEST(SweepLimits, TextsGiveVerticesRangesUnitsAndPointsPerCycle)
{
    struct Case {
        LimitTexts texts;
        double step; // V
        double start, end, min, max, maxAbsPotential;
        double currentMin, currentMax, maxAbsCurrent, unitFactor;
        int potentialDigits, currentDigits, pointsPerCycle;
    };
    // Points per cycle are twice the potential range over the step's magnitude: -500 to 1000 mV at
    // 1 mV gives 1500 × 2 = 3000, and -100 to 800 mV at 2 mV gives 450 × 2 = 900. The last text
    // field picks the current unit: 2 gives 1e-6, 1 gives 1e-9, 3 gives 1e-3 and 4 gives 1.
    const std::vector<Case> cases = {
        {{"0", "0", "-500", "1000", "-20", "20", 2},
         0.001,
         0,
         0,
         -0.5,
         1.0,
         1.0,
         -20e-6,
         20e-6,
         20e-6,
         1e-6,
         1,
         2,
         3000},
        {{"200", "-50", "-100", "800", "0", "5", 1},
         0.002,
         0.2,
         -0.05,
         -0.1,
         0.8,
         0.8,
         0,
         5e-9,
         5e-9,
         1e-9,
         1,
         3,
         900},
        // Reversed vertices sweep as well; the step's sign does not count.
        {{"0", "0", "1000", "-100", "-1", "1", 3},
         -0.002,
         0,
         0,
         1.0,
         -0.1,
         1.0,
         -1e-3,
         1e-3,
         1e-3,
         1e-3,
         1,
         4,
         1100},
        // Equal or unreadable current limits: 0 ... 1 A in the unit chosen.
        {{"0", "0", "-100", "1000", "7", "7", 2},
         0.001,
         0,
         0,
         -0.1,
         1.0,
         1.0,
         0,
         1,
         1,
         1e-6,
         1,
         0,
         2200},
        {{"0", "0", "-100", "1000", "-1e999", "1e999", 4},
         0.001,
         0,
         0,
         -0.1,
         1.0,
         1.0,
         0,
         1,
         1,
         1,
         1,
         4,
         2200},
        // No step: no count of points.
        {{"0", "0", "-100", "1000", "-1", "1", 2},
         0,
         0,
         0,
         -0.1,
         1.0,
         1.0,
         -1e-6,
         1e-6,
         1e-6,
         1e-6,
         1,
         4,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.texts.PotMin + " " + c.texts.PotMax + " " + c.texts.CurrMin + " " +
                      c.texts.CurrMax)
                         .toStdString());
        // MinPotential and MaxPotential follow the texts unsorted, and MaxAbsPotential is the
        // larger magnitude of the two, 1.0 for 1000 and -100 mV.
        const SweepLimits l = SweepLimitsOf(c.texts, c.step);
        EXPECT_DOUBLE_EQ(l.StartPotential, c.start);
        EXPECT_DOUBLE_EQ(l.EndPotential, c.end);
        EXPECT_DOUBLE_EQ(l.MinPotential, c.min);
        EXPECT_DOUBLE_EQ(l.MaxPotential, c.max);
        EXPECT_DOUBLE_EQ(l.MaxAbsPotential, c.maxAbsPotential);
        EXPECT_DOUBLE_EQ(l.CurrentMin, c.currentMin);
        EXPECT_DOUBLE_EQ(l.CurrentMax, c.currentMax);
        EXPECT_DOUBLE_EQ(l.MaxAbsCurrent, c.maxAbsCurrent);
        EXPECT_DOUBLE_EQ(l.CurrentUnitFactor, c.unitFactor);
        EXPECT_EQ(l.PotentialDigits, c.potentialDigits);
        EXPECT_EQ(l.CurrentDigits, c.currentDigits);
        EXPECT_EQ(l.PointsPerCycle, c.pointsPerCycle);
    }
}

TEST(SweepLimits, UnusablePotentialLimitsKeepEverythingButThePotentials)
{
    SweepLimits l;
    TakeSweepLimits({"0", "0", "-100", "1000", "-20", "20", 2}, 0.001, l);
    // A baseline from usable texts, against which each unusable case is compared.
    const SweepLimits before = l;
    // Each maximum here is unusable beside the minimum of -100 mV; the new current limits and unit
    // are then not taken either, as CurrentMax and the unit factor stay as they were.
    for (const char *max : {"-100", "-1e2", " -100.0abc"}) {
        SCOPED_TRACE(max);
        TakeSweepLimits({"50", "10", "-100", max, "-5", "5", 3}, 0.002, l);
        EXPECT_DOUBLE_EQ(l.StartPotential, 0.05) << "the potentials themselves are taken";
        EXPECT_DOUBLE_EQ(l.EndPotential, 0.01);
        EXPECT_DOUBLE_EQ(l.MinPotential, -0.1);
        EXPECT_EQ(l.MaxAbsPotential, before.MaxAbsPotential);
        EXPECT_EQ(l.CurrentMax, before.CurrentMax);
        EXPECT_EQ(l.CurrentUnitFactor, before.CurrentUnitFactor);
        EXPECT_EQ(l.MaxAbsCurrent, before.MaxAbsCurrent);
        EXPECT_EQ(l.PotentialDigits, before.PotentialDigits);
        EXPECT_EQ(l.CurrentDigits, before.CurrentDigits);
        EXPECT_EQ(l.PointsPerCycle, before.PointsPerCycle);
    }
}

} // namespace
} // namespace redox
