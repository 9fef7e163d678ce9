/*
 * Checks the charge read between two point indices, both as the panel text from ChargeAnalysis and
 * as the raw total, baseline and peak from ComputeCharge. Each case builds a DataSet from a list
 * of currents with dataWithCurrents. The cases cover marker order, equal markers, sign, unit
 * choice and decimal count, the measurement period, and indices the data cannot back.
 */
#include "analysis/ChargeAnalysis.h"

#include <gtest/gtest.h>

#include <vector>

namespace redox {
namespace {

// Potentials step by 0.1 per point. Only the currents and PointCount matter to the charge.
DataSet dataWithCurrents(const std::vector<double> &currents)
{
    DataSet data;
    for (std::size_t k = 0; k < currents.size(); ++k)
        data.Points.push_back(DataPoint{0.1 * double(k), currents[k]});
    // PointCount equals the vector size, so every point counts as finished. The last test relies
    // on this count to reject indices past it.
    data.PointCount = std::int32_t(currents.size());
    return data;
}

// first and second are point indices, in either order. text is the exact expected panel string.
struct ChargeCase {
    const char *name;
    std::vector<double> currents; // A
    double measPeriod;            // s
    std::int32_t first, second;
    const char *text;
};

TEST(ChargeAnalysis, PanelTexts)
{
    // clang-format off
    const std::vector<ChargeCase> cases = {
        {"peak over the baseline", {1e-6, 3e-6, 1e-6}, 1, 0, 2,
         "Charge: total 4.000 uC, peak 2.000 uC"},
        {"markers in the other order", {1e-6, 3e-6, 1e-6}, 1, 2, 0,
         "Charge: total 4.000 uC, peak 2.000 uC"},
        {"equal indices", {1e-6, 3e-6, 1e-6}, 1, 1, 1, "Charge: total 0.000 pC, peak 0.000 pC"},
        {"cathodic current is negative, unit from the magnitude", {-1e-6, -3e-6, -1e-6}, 1, 0,
         2, "Charge: total -4.000 uC, peak -2.000 uC"},
        {"below one picocoulomb stays in pC", {1e-15, 1e-15}, 1, 0, 1,
         "Charge: total 0.001 pC, peak 0.000 pC"},
        {"five coulombs and more in C", {5, 5}, 1, 0, 1, "Charge: total 5.000 C, peak 0.000 C"},
        {"exactly one millicoulomb", {1e-3, 1e-3}, 1, 0, 1,
         "Charge: total 1.000 mC, peak 0.000 mC"},
        {"two decimals between 10 and 100", {20e-9, 20e-9}, 1, 0, 1,
         "Charge: total 20.00 nC, peak 0.00 nC"},
        {"one decimal above 100", {250e-9, 250e-9}, 1, 0, 1,
         "Charge: total 250.0 nC, peak 0.0 nC"},
        {"dip under the baseline gives a negative peak", {2e-3, 0, 2e-3}, 0.5, 2, 0,
         "Charge: total 1.000 mC, peak -1.000 mC"},
        {"measurement period scales the charge", {1e-6, 3e-6, 1e-6}, 0.01, 0, 2,
         "Charge: total 40.00 nC, peak 20.00 nC"},
    };
    // clang-format on
    for (const ChargeCase &c : cases) {
        const std::optional<QString> text =
            ChargeAnalysis(dataWithCurrents(c.currents), c.measPeriod, c.first, c.second);
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(text->toStdString(), c.text) << c.name;
    }
}

TEST(ChargeAnalysis, TotalBaselineAndPeakOfTheWorkedCase)
{
    // The expected values fit this: with period 1, (1+3)/2 + (3+1)/2 = 4 uC total, the line
    // between the equal end currents covers 2 uC, and 2 uC is left as the peak.
    const std::optional<ChargeValues> v =
        ComputeCharge(dataWithCurrents({1e-6, 3e-6, 1e-6}), 1, 2, 0);
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ(v->total, 4e-6);
    EXPECT_DOUBLE_EQ(v->baseline, 2e-6);
    EXPECT_DOUBLE_EQ(v->peak, 2e-6);
}

TEST(ChargeAnalysis, IndexLeftOverFromAReplacedDataSetShowsNothing)
{
    DataSet data = dataWithCurrents({1e-6, 3e-6, 1e-6});
    // Slots beyond PointCount exist after a run but hold no finished point.
    data.Points.resize(10);
    // Index 3 equals PointCount, -1 is negative, 9 lies inside Points but past PointCount, and 100
    // lies past both. Each must give no text.
    for (const auto &[first, second] :
         std::vector<std::pair<int, int>>{{0, 3}, {3, 0}, {-1, 1}, {0, 9}, {0, 100}}) {
        EXPECT_FALSE(ChargeAnalysis(data, 1, first, second).has_value()) << first << ", " << second;
    }
}

} // namespace
} // namespace redox
