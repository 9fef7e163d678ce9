/*
 * Tests the axis arithmetic: the decimal count for labels, grid spacing, how XYFactors turns limit
 * texts into pixel scales, unit factors and labels, the unscaled graph, and the damping
 * coefficient. Scaled repeats the window's order, where TakeSweepLimits fills the limits from the
 * texts and XYFactors then scales the graph from them. Several cases push unusable input through
 * the same path: equal limits, infinite or tiny spans, NaN and junk after a number.
 */
#include "graph/GraphScaling.h"

#include <cmath>
#include <gtest/gtest.h>

namespace redox
{
namespace
{

TEST(DigitsRule, DecimalsFollowMagnitudeAndRelativeSpan)
{
    // m is an axis magnitude and r its span relative to that magnitude; the cases show decimals
    // rising as either shrinks.
    struct Case {
        double m, r;
        int digits;
    };
    const std::vector<Case> cases = {
        {1000, 1.5, 1},      // potential axis -500 ... 1000 mV
        {20, 2, 2},          // current axis -20 ... 20 uA
        {101, 1 / 101.0, 3}, // 100 ... 101 uA: the small span adds two
        {5, 1, 3},           // 0 ... 5 nA
        {10, 1, 3},          // exactly 10 is not above 10
        {1, 1, 4},           // exactly 1 gets one more
        {0.001, 1, 6},       // step 3 stops at 6
        {0.001, 0.001, 7},   // step 4 adds one even beyond 6
        {1e9, 1, 0},         // step 2 stops at 0
        {1e9, 0.05, 1},      {0, 1, 6}, {INFINITY, 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DigitsRule(c.m, c.r), c.digits) << "m=" << c.m << " r=" << c.r;
}

TEST(GridStep, TenToTwentyFiveIntervalsAtOneTwoOrFive)
{
    struct Case {
        double a, b, step;
    };
    // Steps come out near 10 to 25 intervals: 1.5 / 0.1 gives 15, 40e-6 / 2e-6 gives 20, 9.99 /
    // 0.5 gives about 20. A reversed axis gets a negative step.
    const std::vector<Case> cases = {
        {-0.5, 1.0, 0.1}, {-20e-6, 20e-6, 2e-6}, {0, 1, 0.1}, {0, 2, 0.2},
        {0, 5, 0.5},      {0, 9.99, 0.5},        {0, 10, 1},  {1, -1, -0.2},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(GridStep(c.a, c.b), c.step, std::abs(c.step) * 1e-9) << c.a << " " << c.b;
}

TEST(GridStep, AxisWithoutUsableSpanHasNoGrid)
{
    // No span, a span that overflows, a NaN limit and a subnormal span each give a step of 0,
    // meaning no grid.
    EXPECT_EQ(GridStep(1, 1), 0);
    EXPECT_EQ(GridStep(-1.7e308, 1.7e308), 0);
    EXPECT_EQ(GridStep(0, NAN), 0);
    EXPECT_EQ(GridStep(0, 4.9e-324), 0);
}

LimitTexts Texts(const char *potMin, const char *potMax, const char *currMin, const char *currMax,
                 int unit)
{
    // Start and end are both 0, so only the min and max texts vary between cases.
    LimitTexts t;
    t.PotStart = "0";
    t.PotEnd = "0";
    t.PotMin = potMin;
    t.PotMax = potMax;
    t.CurrMin = currMin;
    t.CurrMax = currMax;
    t.CurrUnitIndex = unit;
    return t;
}

// The window's order: the limits from the texts, then the graph from them.
struct Scaled {
    SweepLimits limits;
    GraphState g;
    AxisLabels labels;

    // Both calls are needed in this order, because XYFactors reads the limits TakeSweepLimits has
    // just taken.
    void Scale(const LimitTexts &texts, double potStep, int width, int height)
    {
        TakeSweepLimits(texts, potStep, limits);
        XYFactors(limits, texts, width, height, g, labels);
    }
};

TEST(XYFactors, ScalesDigitsAndSpansOfTheSpecifiedAxes)
{
    Scaled s;
    const GraphState &g = s.g;
    const AxisLabels &labels = s.labels;
    s.Scale(Texts("-500", "1000", "-20", "20", 2), 0.001, 300, 200);
    EXPECT_DOUBLE_EQ(g.PotentialAxisMin, -0.5);
    EXPECT_DOUBLE_EQ(g.PotentialAxisMax, 1.0);
    // 300 px over 1.5 V gives 200 px per volt; 200 px over 40 uA gives the current scale.
    EXPECT_DOUBLE_EQ(g.PotentialScale, 200);
    EXPECT_EQ(g.PotentialDigits, 1);
    EXPECT_DOUBLE_EQ(s.limits.MaxAbsPotential, 1.0);
    EXPECT_DOUBLE_EQ(g.CurrentUnitFactor, 1e-6);
    EXPECT_DOUBLE_EQ(g.CurrentAxisMin, -20e-6);
    EXPECT_DOUBLE_EQ(g.CurrentScale, 200 / 40e-6);
    EXPECT_EQ(g.CurrentDigits, 2);
    EXPECT_DOUBLE_EQ(s.limits.MaxAbsCurrent, 20e-6);
    // 1.5 V at 1 mV per step is 1500 points up and 1500 back.
    EXPECT_EQ(s.limits.PointsPerCycle, 3000);
    // Labels 5 and 6 show the current max and min texts, labels 7 and 8 the potential min and max.
    EXPECT_EQ(labels.Label5, "20");
    EXPECT_EQ(labels.Label6, "-20");
    EXPECT_EQ(labels.Label7, "-500");
    EXPECT_EQ(labels.Label8, "1000");

    s.Scale(Texts("-500", "1000", "100", "101", 2), 0.001, 300, 200);
    EXPECT_EQ(g.CurrentDigits, 3);
    s.Scale(Texts("-500", "1000", "0", "5", 1), 0.001, 300, 200);
    EXPECT_EQ(g.CurrentDigits, 3);
    EXPECT_DOUBLE_EQ(g.CurrentUnitFactor, 1e-9);
}

TEST(XYFactors, EqualPotentialLimitsKeepThePreviousAxes)
{
    Scaled s;
    const GraphState &g = s.g;
    const AxisLabels &labels = s.labels;
    s.Scale(Texts("-100", "1000", "-100", "100", 2), 0.001, 400, 300);
    const GraphState before = g;
    // "-1e2" and " -100.0abc" parse to the same -100 as the min, so each is an equal-limits case.
    for (const char *max : {"-100", "-1e2", " -100.0abc"}) {
        s.Scale(Texts("-100", max, "-5", "5", 3), 0.001, 400, 300);
        EXPECT_EQ(labels.Label8, QString::fromLatin1(max)) << "the end labels follow the edits";
        // The rescale is skipped whole, so even the current labels keep the previous texts rather
        // than showing 5.
        EXPECT_EQ(labels.Label5, "100") << "the current labels keep their texts";
        EXPECT_EQ(g.PotentialAxisMax, before.PotentialAxisMax);
        EXPECT_EQ(g.PotentialScale, before.PotentialScale);
        EXPECT_EQ(g.CurrentAxisMax, before.CurrentAxisMax);
        EXPECT_EQ(g.CurrentScale, before.CurrentScale);
        EXPECT_EQ(g.CurrentDigits, before.CurrentDigits);
    }
    EXPECT_DOUBLE_EQ(s.limits.MinPotential, -0.1) << "the potentials themselves are taken";
}

TEST(XYFactors, EqualCurrentLimitsFallBackToOneAmpereScaledToThePlot)
{
    Scaled s;
    const GraphState &g = s.g;
    // Equal current limits fall back to 0 ... 1 A, which spread over 300 px gives 300 px per
    // ampere.
    s.Scale(Texts("-100", "1000", "7", "7", 2), 0.001, 400, 300);
    EXPECT_EQ(g.CurrentAxisMin, 0);
    EXPECT_EQ(g.CurrentAxisMax, 1);
    EXPECT_DOUBLE_EQ(s.limits.MaxAbsCurrent, 1);
    EXPECT_DOUBLE_EQ(g.CurrentScale, 300) << "the fallback axis fills the plot";
    EXPECT_DOUBLE_EQ(g.CurrentUnitFactor, 1e-6) << "shown currents keep the unit beside them";

    s.Scale(Texts("-100", "1000", "-1e999", "1e999", 4), 0.001, 400, 300);
    EXPECT_EQ(g.CurrentAxisMax, 1) << "a span too large for a number falls back as well";
    EXPECT_TRUE(std::isfinite(g.CurrentScale));
}

TEST(XYFactors, PointsPerCycleNeedsAStep)
{
    Scaled s;
    // The span of 1.1 V at a step of magnitude 2 mV is 550 points each way, 1100 in all; the
    // step's sign is ignored.
    s.Scale(Texts("-100", "1000", "-1", "1", 2), -0.002, 400, 300);
    EXPECT_EQ(s.limits.PointsPerCycle, 1100) << "from the step's magnitude";
    s.Scale(Texts("-100", "1000", "-1", "1", 2), 0, 400, 300);
    EXPECT_EQ(s.limits.PointsPerCycle, 0);
}

TEST(UnscaledGraph, HoldsTheAxesAndDecimalsAScaledGraphHas)
{
    for (const LimitTexts &texts :
         {Texts("-500", "1000", "-20", "20", 2), Texts("-100", "1000", "7", "7", 2),
          Texts("1000", "-100", "5", "-5", 1), Texts("-100", "-100", "-5", "5", 3)}) {
        SCOPED_TRACE((texts.PotMin + " " + texts.PotMax + " " + texts.CurrMin).toStdString());
        Scaled s;
        s.Scale(texts, 0.001, 400, 300);
        // The unscaled graph needs only the limits, with no pixel size, and matches the scaled one
        // on every axis and decimal field.
        const GraphState u = UnscaledGraph(s.limits);
        EXPECT_EQ(u.PotentialAxisMin, s.g.PotentialAxisMin);
        EXPECT_EQ(u.PotentialAxisMax, s.g.PotentialAxisMax);
        EXPECT_EQ(u.CurrentAxisMin, s.g.CurrentAxisMin);
        EXPECT_EQ(u.CurrentAxisMax, s.g.CurrentAxisMax);
        EXPECT_EQ(u.CurrentUnitFactor, s.g.CurrentUnitFactor);
        EXPECT_EQ(u.PotentialDigits, s.g.PotentialDigits);
        EXPECT_EQ(u.CurrentDigits, s.g.CurrentDigits);
    }
}

TEST(DampingCoefficient, PercentTimeConstantOrAsEnteredHeldWithinZeroAndOne)
{
    struct Case {
        const char *value;
        int unit;
        double period, expected;
    };
    // Unit 0 is a percentage; units 1 and 2 take a time constant; unit -1 takes the coefficient as
    // entered. With a 0.01 period, 10 in unit 1 gives exp(-1) and 0.02 in unit 2 gives exp(-0.5).
    // Results are held within 0 ... 1, and zero or negative constants give 0.
    const std::vector<Case> cases = {
        {"0", 0, 0.01, 0},
        {"50", 0, 0.01, 0.5},
        {"150", 0, 0.01, 1},
        {"-20", 0, 0.01, 0},
        {"10", 1, 0.01, std::exp(-1.0)},
        {"0", 1, 0.01, 0},
        {"-3", 1, 0.01, 0},
        {"0.02", 2, 0.01, std::exp(-0.5)},
        {"0.3", -1, 0.01, 0.3},
        {"7", -1, 0.01, 1},
        {"10", 1, 0, 1}, // no period yet: the time constant holds the curve
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(DampingCoefficient(QString::fromLatin1(c.value), c.unit, c.period),
                         c.expected)
            << c.value << " unit " << c.unit;
}

} // namespace
} // namespace redox
