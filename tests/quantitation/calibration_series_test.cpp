#include "analysis/quantitation/CalibrationSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{

// Peak currents (A) of standards at 1..4 uM on i = 2e-7 A/uM c + 1e-8 A,
// off the line by +d, -d, -d, +d: a pattern that leaves the line exact and
// the scatter sqrt(2) d.
constexpr double kSlope = 2e-7, kIntercept = 1e-8, kD = 5e-9;
const std::vector<double> kConcentration{1, 2, 3, 4};
const std::vector<double> kPeak{kSlope * 1 + kIntercept + kD, kSlope * 2 + kIntercept - kD,
                                kSlope * 3 + kIntercept - kD, kSlope * 4 + kIntercept + kD};

TEST(CalibrationSeries, LineInterceptAndDetectionLimit)
{
    struct Case {
        const char *name;
        std::vector<double> blanks;
        bool fromBlanks;
        double deviation;
    };
    for (const Case &c : {
             Case{"repeated blanks", {1e-9, 3e-9, 2e-9}, true, 1e-9},
             Case{"one blank is no deviation: the scatter", {1e-9}, false, std::sqrt(2.0) * kD},
             Case{"no blanks: the scatter about the line", {}, false, std::sqrt(2.0) * kD},
         }) {
        SCOPED_TRACE(c.name);
        const auto calibration = FitCalibration(kConcentration, kPeak, c.blanks);
        ASSERT_TRUE(calibration);
        EXPECT_NEAR(calibration->line.slope, kSlope, 1e-20);
        EXPECT_NEAR(calibration->line.intercept, kIntercept, 1e-20);
        EXPECT_EQ(calibration->fromBlanks, c.fromBlanks);
        EXPECT_NEAR(calibration->blankDeviation, c.deviation, 1e-21);
        EXPECT_NEAR(calibration->detectionLimit, 3 * c.deviation / kSlope, 1e-12);
        // An unknown's peak read back on the line.
        EXPECT_NEAR(calibration->concentrationOf(kSlope * 2.5 + kIntercept), 2.5, 1e-12);
    }
}

TEST(CalibrationSeries, NoLineWithoutTwoDifferentStandards)
{
    EXPECT_FALSE(FitCalibration(std::vector<double>{1}, std::vector<double>{1e-7}));
    EXPECT_FALSE(
        FitCalibration(std::vector<double>{2, 2, 2}, std::vector<double>{1e-7, 2e-7, 3e-7}));
    // Two standards make a line but show no scatter; blanks still give a limit.
    const auto two = FitCalibration(std::vector<double>{1, 2}, std::vector<double>{1e-7, 2e-7});
    ASSERT_TRUE(two);
    EXPECT_TRUE(std::isnan(two->detectionLimit));
    const auto withBlanks = FitCalibration(
        std::vector<double>{1, 2}, std::vector<double>{1e-7, 2e-7}, std::vector<double>{0, 2e-9});
    ASSERT_TRUE(withBlanks);
    EXPECT_NEAR(withBlanks->detectionLimit, 3 * std::sqrt(2e-18) / 1e-7, 1e-9);
}

} // namespace
} // namespace redox
