#include "study/ScanRateStudy.h"
#include "study/study_sweeps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{

std::vector<StudyRow> SimulatedSeries(const sim::RedoxParameters &p,
                                      const std::vector<double> &speeds)
{
    std::vector<StudyRow> rows;
    for (double speed : speeds) {
        const std::vector<DataPoint> points = test::SimulatedSweep(p, speed);
        const std::vector<std::uint8_t> cycles(points.size(), 1);
        StudyRow row;
        row.Speed = speed;
        row.Peaks = FirstCyclePeaks(points, cycles);
        rows.push_back(row);
    }
    return rows;
}

const CellConstants kCell{1, 0.0707, 1e-6, 298.15};

TEST(ScanRateStudyOnTheSimulator, ReversibleCoupleGivesTheDiffusionCoefficient)
{
    const sim::RedoxParameters p = test::BareCouple(1.0);
    const StudyResults s = RunStudy(SimulatedSeries(p, {0.01, 0.02, 0.05, 0.1}), kCell);
    ASSERT_TRUE(s.anodic);
    EXPECT_TRUE(s.anodicForward);
    EXPECT_NEAR(s.diffusion / 1e-5, 1, 0.03);
    // The line through the peak currents goes through the origin.
    EXPECT_LT(std::abs(s.anodic->intercept), 0.02 * s.anodic->at(std::sqrt(0.1)));
}

TEST(ScanRateStudyOnTheSimulator, QuasiReversibleCouplesGiveTheRateConstant)
{
    // Speeds that spread n dEp over the range Nicholson's method reads well
    // (about 65 to 250 mV): a faster couple needs faster sweeps.
    struct Case {
        double k0; // cm/s
        std::vector<double> speeds;
    };
    const Case cases[] = {
        {0.002, {0.01, 0.02, 0.05, 0.1}}, {0.005, {0.02, 0.05, 0.1, 0.2}},
        {0.01, {0.05, 0.1, 0.2, 0.5}},    {0.02, {0.1, 0.2, 0.5, 1}},
        {0.05, {0.5, 1, 2, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "k0 " << c.k0);
        const std::vector<StudyRow> rows = SimulatedSeries(test::BareCouple(c.k0), c.speeds);
        const StudyResults s = RunStudy(rows, kCell);
        for (std::size_t i = 0; i < rows.size(); ++i)
            std::cout << c.k0 << " " << rows[i].Speed << " dEp " << rows[i].Separation() * 1000
                      << " k0 " << s.kinetics[i].rateConstant << " D " << s.diffusion << "\n";
        EXPECT_EQ(s.rateConstantSpeeds, int(c.speeds.size()));
        EXPECT_NEAR(s.rateConstant / c.k0, 1, 0.2);
    }
}

} // namespace
} // namespace redox
