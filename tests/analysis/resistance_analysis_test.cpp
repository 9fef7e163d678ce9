/*
 * Checks ResistanceAnalysis, FitLine and SelectedAnalysis on small hand-made point sets.
 * ResistanceAnalysis fits a least-squares line through the points between two marker indices. It
 * returns panel text with the resistance or conductance and the mean potential and current, or no
 * text when no line can be fitted. SelectedAnalysis runs each checked analysis in turn and returns
 * the text of the last one that produced any. Two helpers build the DataSet and a microampere
 * GraphState that the cases share.
 */
#include "analysis/ResistanceAnalysis.h"

#include <gtest/gtest.h>

#include <vector>

namespace redox {
namespace {

// PointCount is set to the vector's size, so every given point takes part in the analysis.
DataSet dataWithPoints(const std::vector<DataPoint> &points)
{
    DataSet data;
    data.Points = points;
    data.PointCount = std::int32_t(points.size());
    return data;
}

// Currents are shown in microamperes (factor 1e-6) with three decimals by default, so a mean of
// 3e-6 A reads 3.000 uA.
GraphState microamps(std::uint8_t digits = 3)
{
    GraphState graph;
    graph.CurrentUnitFactor = 1e-6;
    graph.CurrentDigits = digits;
    return graph;
}

// The flags follow menu order: the second picks resistance and the third conductance; the first is
// checked only in the charge cases of SelectedAnalysis.
const AnalysisMenu kResistance{false, true, false};
const AnalysisMenu kConductance{false, false, true};

// The three-point line of slope 2e-5 S through (0.2 V, 3 uA).
const std::vector<DataPoint> kLine = {{0.1, 1e-6}, {0.2, 3e-6}, {0.3, 5e-6}};

// Equal currents; binary-exact values make the fitted slope exactly zero.
const double kFlatCurrent = 1.0 / (1 << 19);
// A current of 1/2^19 A is about 1.907 uA, which is the current the flat cases expect in their
// text.
const std::vector<DataPoint> kFlat = {
    {0.25, kFlatCurrent}, {0.5, kFlatCurrent}, {0.75, kFlatCurrent}};

// The fields first and second are marker indices into points and may come in either order; text is
// the whole expected panel string, including its leading space.
struct LineCase {
    const char *name;
    std::vector<DataPoint> points;
    AnalysisMenu menu;
    std::int32_t first, second;
    const char *text;
};

// For kLine with markers 0 to 2, the slope is (5e-6 - 1e-6) / 0.2 V = 2e-5 S, so the resistance is
// 1/2e-5 = 50 kohm or the conductance 20 uS, and the means are 0.2 V and 3e-6 A. With markers 1
// and 2 only the last two points are averaged, giving 250 mV and 4 uA.
TEST(ResistanceAnalysis, PanelTexts)
{
    // clang-format off
    const std::vector<LineCase> cases = {
        {"resistance of the three-point line", kLine, kResistance, 0, 2,
         " Resistance: 50.00 kohm (Pot: 200.0 mV, Curr: 3.000 uA)"},
        {"conductance of the three-point line", kLine, kConductance, 0, 2,
         " Conductance: 20.00 uS (Pot: 200.0 mV, Curr: 3.000 uA)"},
        {"markers in the other order", kLine, kResistance, 2, 0,
         " Resistance: 50.00 kohm (Pot: 200.0 mV, Curr: 3.000 uA)"},
        {"two adjacent points", kLine, kConductance, 1, 2,
         " Conductance: 20.00 uS (Pot: 250.0 mV, Curr: 4.000 uA)"},
        {"both items checked leaves the conductance", kLine, {false, true, true}, 0, 2,
         " Conductance: 20.00 uS (Pot: 200.0 mV, Curr: 3.000 uA)"},
        {"falling curve gives a negative resistance", {{0.1, 5e-6}, {0.2, 3e-6}, {0.3, 1e-6}},
         kResistance, 0, 2, " Resistance: -50.00 kohm (Pot: 200.0 mV, Curr: 3.000 uA)"},
        {"falling curve gives a negative conductance", {{0.1, 5e-6}, {0.2, 3e-6}, {0.3, 1e-6}},
         kConductance, 0, 2, " Conductance: -20.00 uS (Pot: 200.0 mV, Curr: 3.000 uA)"},
        {"below one ohm in ohm with three decimals", {{0.0, 0.0}, {0.1, 0.2}}, kResistance, 0,
         1, " Resistance: 0.500 ohm (Pot: 50.0 mV, Curr: 100000.000 uA)"},
        {"gigaohms", {{0.0, 0.0}, {1.0, 1e-10}}, kResistance, 0, 1,
         " Resistance: 10.000 Gohm (Pot: 500.0 mV, Curr: 0.000 uA)"},
        {"megaohm boundary", {{0.0, 0.0}, {1.0, 1e-6}}, kResistance, 0, 1,
         " Resistance: 1.000 Mohm (Pot: 500.0 mV, Curr: 0.500 uA)"},
        {"siemens", {{0.0, 0.0}, {0.5, 1.0}}, kConductance, 0, 1,
         " Conductance: 2.000 S (Pot: 250.0 mV, Curr: 500000.000 uA)"},
        {"below one picosiemens in pS", {{0.0, 0.0}, {1.0, 7e-16}}, kConductance, 0, 1,
         " Conductance: 0.001 pS (Pot: 500.0 mV, Curr: 0.000 uA)"},
        {"flat line: no finite resistance", kFlat, kResistance, 0, 2,
         " Resistance: infinite (Pot: 500.0 mV, Curr: 1.907 uA)"},
        {"flat line: zero conductance", kFlat, kConductance, 0, 2,
         " Conductance: 0.000 pS (Pot: 500.0 mV, Curr: 1.907 uA)"},
        {"one decimal above 100", {{0.0, 0.0}, {1.0, 1.0 / 250e3}}, kResistance, 0, 1,
         " Resistance: 250.0 kohm (Pot: 500.0 mV, Curr: 2.000 uA)"},
    };
    // clang-format on
    for (const LineCase &c : cases) {
        const std::optional<QString> text = ResistanceAnalysis(
            dataWithPoints(c.points), microamps(), "uA", c.menu, c.first, c.second);
        // ASSERT leaves the test at the first case without text, so the text-> below never reads
        // an empty optional.
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(text->toStdString(), c.text) << c.name;
    }
}

TEST(ResistanceAnalysis, MeanCurrentUsesTheChosenUnitAndDigits)
{
    // With nanoamperes and one decimal, the same 3e-6 A mean reads 3000.0 nA, while the resistance
    // part of the text stays unchanged.
    GraphState graph;
    graph.CurrentUnitFactor = 1e-9;
    graph.CurrentDigits = 1;
    const std::optional<QString> text =
        ResistanceAnalysis(dataWithPoints(kLine), graph, "nA", kResistance, 0, 2);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->toStdString(), " Resistance: 50.00 kohm (Pot: 200.0 mV, Curr: 3000.0 nA)");
}

// Each case leaves no line to fit. The indices may be equal or out of range, or the potentials may
// have no spread, which makes n*see - se*se zero in the slope's denominator. In the last case
// neither the resistance nor the conductance item is checked.
TEST(ResistanceAnalysis, NothingShownWithoutALine)
{
    const DataSet line = dataWithPoints(kLine);
    const DataSet onePotential = dataWithPoints({{0.1, 1e-6}, {0.1, 2e-6}, {0.1, 4e-6}});
    const DataSet atZeroVolts = dataWithPoints({{0.0, 1e-6}, {0.0, 2e-6}});
    struct Case {
        const char *name;
        // A reference is enough here because the DataSets declared above outlive the cases vector.
        const DataSet &data;
        AnalysisMenu menu;
        std::int32_t first, second;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"equal indices", line, kResistance, 1, 1},
        {"all points at one potential", onePotential, kConductance, 0, 2},
        {"all points at zero volts", atZeroVolts, kResistance, 0, 1},
        {"index beyond the points", line, kResistance, 0, 3},
        {"negative index", line, kResistance, -1, 2},
        {"no line analysis checked", line, {true, false, false}, 0, 2},
    };
    // clang-format on
    for (const Case &c : cases) {
        EXPECT_FALSE(
            ResistanceAnalysis(c.data, microamps(), "uA", c.menu, c.first, c.second).has_value())
            << c.name;
    }
}

// Fifty points lie on 3e-6*e + 1e-7 with a -2e-8, 0, +2e-8 wobble that repeats every three points.
// The fit over indices 10 to 40, passed in reverse order, must match the textbook least-squares
// sums over those 31 points.
TEST(ResistanceAnalysis, FitMatchesTheClosedFormOnAScatteredCurve)
{
    std::vector<DataPoint> points;
    for (int k = 0; k < 50; ++k) {
        const double e = -0.2 + 0.01 * k;
        points.push_back({e, 3e-6 * e + 1e-7 + ((k % 3) - 1) * 2e-8});
    }
    double se = 0, si = 0, see = 0, sei = 0;
    for (int k = 10; k <= 40; ++k) {
        se += points[k].Potential;
        si += points[k].Current;
        see += points[k].Potential * points[k].Potential;
        sei += points[k].Potential * points[k].Current;
    }
    const double n = 31;
    const double slope = (n * sei - se * si) / (n * see - se * se);
    const std::optional<LineFit> fit = FitLine(dataWithPoints(points), 40, 10);
    ASSERT_TRUE(fit.has_value());
    // The slope is compared with a relative tolerance; the tiny absolute term keeps the bound
    // positive if the slope is near zero.
    EXPECT_NEAR(fit->slope, slope, 1e-12 * std::abs(slope) + 1e-18);
    EXPECT_NEAR(fit->intercept, (si - slope * se) / n, 1e-15);
    EXPECT_DOUBLE_EQ(fit->meanPotential, se / n);
    EXPECT_DOUBLE_EQ(fit->meanCurrent, si / n);
}

// The currents are 1, 4 and 5 uA with a one-second period. The expected total of 7 uC equals the
// trapezoid sum (1+4)/2 + (4+5)/2. The fitted slope is again 2e-5 S (50 kohm), while the mean
// current is 10/3 = 3.333 uA.
TEST(SelectedAnalysis, EveryCheckedAnalysisRunsAndTheLastTextRemains)
{
    const DataSet data = dataWithPoints({{0.1, 1e-6}, {0.2, 4e-6}, {0.3, 5e-6}});
    SweepParameters sweep;
    sweep.MeasPeriod = 1;
    struct Case {
        const char *name;
        AnalysisMenu menu;
        std::int32_t first, second;
        std::optional<std::string> text;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"charge only", {true, false, false}, 0, 2,
         "Charge: total 7.000 uC, peak 1.000 uC"},
        {"charge and resistance: resistance written last", {true, true, false}, 0, 2,
         " Resistance: 50.00 kohm (Pot: 200.0 mV, Curr: 3.333 uA)"},
        {"equal indices keep the charge text", {true, false, true}, 1, 1,
         "Charge: total 0.000 pC, peak 0.000 pC"},
        {"equal indices, resistance only: nothing", {false, true, false}, 1, 1, std::nullopt},
        {"nothing checked: nothing", {false, false, false}, 0, 2, std::nullopt},
    };
    // clang-format on
    for (const Case &c : cases) {
        // With markers 1 and 1 the charge analysis still writes its zero text, and the refused
        // line analysis leaves that text as the result.
        const std::optional<QString> text =
            SelectedAnalysis(data, sweep, microamps(), "uA", c.menu, c.first, c.second);
        // Presence is compared first, so the check below dereferences only a text that is there.
        ASSERT_EQ(text.has_value(), c.text.has_value()) << c.name;
        if (text)
            EXPECT_EQ(text->toStdString(), *c.text) << c.name;
    }
}

} // namespace
} // namespace redox
