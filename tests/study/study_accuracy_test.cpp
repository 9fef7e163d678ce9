#include "study/ScanRateStudy.h"
#include "study/study_sweeps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{

std::vector<StudyRow> SimulatedSeries(const electrochem::RedoxParameters &p,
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


TEST(ScanRateStudyOnTheSimulator, ReversibleCoupleGivesTheDiffusionCoefficient)
{
    const electrochem::RedoxParameters p = test::BareCouple(1.0);
    const StudyResults s = RunStudy(SimulatedSeries(p, {0.01, 0.02, 0.05, 0.1}), test::kStudiedCell);
    ASSERT_TRUE(s.anodic);
    EXPECT_TRUE(s.anodicForward);
    EXPECT_NEAR(s.diffusion / 1e-5, 1, 0.03);
    // The line through the peak currents goes through the origin.
    EXPECT_LT(std::abs(s.anodic->intercept), 0.02 * s.anodic->at(std::sqrt(0.1)));
}

TEST(ScanRateStudyOnTheSimulator, QuasiReversibleCouplesGiveTheRateConstant)
{
    // Speeds that keep n dEp within about 70 to 130 mV, where Nicholson's
    // method reads well and the peaks are still close enough to reversible
    // for Randles-Sevcik's D, on which k0 rests: a faster couple needs
    // faster sweeps.
    struct Case {
        double k0; // cm/s
        std::vector<double> speeds;
    };
    const Case cases[] = {
        {0.002, {0.002, 0.005, 0.01, 0.02}},
        {0.005, {0.02, 0.05, 0.1, 0.2}},
        {0.01, {0.05, 0.1, 0.2, 0.5}},
        {0.02, {0.1, 0.2, 0.5, 1}},
        {0.05, {0.5, 1, 2, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "k0 " << c.k0);
        const std::vector<StudyRow> rows = SimulatedSeries(test::BareCouple(c.k0), c.speeds);
        const StudyResults s = RunStudy(rows, test::kStudiedCell);
        EXPECT_EQ(s.rateConstantSpeeds, int(c.speeds.size()));
        EXPECT_NEAR(s.rateConstant / c.k0, 1, 0.2);
    }
}

// Read on the working curve of the sweeps' own staircase, k0 comes out as
// the cell's: the published curve for a linear sweep read 5 to 10 % high
// (psi 1.00 for a true 0.904 at k0 0.01 cm/s).
TEST(ScanRateStudyOnTheSimulator, TheWorkingCurveOfTheStaircaseGivesTheRateConstant)
{
    struct Case {
        double k0;    // cm/s
        double speed; // V/s
    };
    const Case cases[] = {{0.002, 0.02}, {0.002, 0.5}, {0.005, 0.1}, {0.01, 0.1},
                          {0.01, 0.5},   {0.02, 0.5},  {0.05, 0.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "k0 " << c.k0 << " at " << c.speed << " V/s");
        const electrochem::RedoxParameters p = test::BareCouple(c.k0);
        const std::vector<DataPoint> points = test::SimulatedSweep(p, c.speed);
        StudyRow row;
        row.Speed = c.speed;
        row.Peaks = FirstCyclePeaks(points, std::vector<std::uint8_t>(points.size(), 1));
        row.Staircase = test::SweepStaircase(points, c.speed);
        StudyOptions known;
        known.knownDiffusion = 1e-5;
        const StudyResults s = RunStudy({row}, test::kStudiedCell, known);
        ASSERT_EQ(s.kinetics.size(), 1u);
        ASSERT_TRUE(s.kinetics[0].psi);
        EXPECT_EQ(s.kinetics[0].psi->form, PsiForm::WorkingCurve);
        EXPECT_NEAR(s.rateConstant / c.k0, 1, 0.05) << "dEp " << row.Separation() * 1e3;
    }
}

// With D from the study itself: a quasi-reversible peak is lower than a
// reversible one, so Randles-Sevcik on the plain peaks read D low and k0
// followed it. Over the corners and the middle of k0 from 0.002 to 0.05
// cm/s and speeds from 20 to 500 mV/s, D is the cell's within 3 % and each
// speed's k0 within 5 %, but for the corner nearest reversible (psi 10,
// dEp 1.5 mV off the reversible one), where a tenth of a millivolt
// between the model and the cell moves psi by 5 %: there within 20 %.
// There the cell model's dEp lies 0.39 mV below the simulated cell's at
// the same k0 (60.42 against 60.81 mV), while 10 % of k0 moves dEp by
// about 0.2 mV. The gap is not the model's time steps or kernel (the cell
// run on them moves dEp by 0.01 mV) nor its groups of readings; it shrinks
// with more readings per step (1.0 mV at 10, 0.39 at 50, 0.07 at 200),
// which points at the readings soon after each step; not yet found.
TEST(ScanRateStudyOnTheSimulator, DAndTheRateConstantComeFromThePeaksAlone)
{
    const double speeds[] = {0.02, 0.1, 0.5};
    struct Case {
        double k0;         // cm/s
        std::size_t speed; // which of speeds[]
        double within;     // relative
    };
    const Case cases[] = {
        {0.002, 0, 0.05}, {0.002, 2, 0.05}, {0.01, 1, 0.05}, {0.05, 0, 0.2}, {0.05, 2, 0.05}};
    for (const double k0 : {0.002, 0.01, 0.05}) {
        std::vector<StudyRow> rows;
        for (const double speed : speeds) {
            const std::vector<DataPoint> points = test::SimulatedSweep(test::BareCouple(k0), speed);
            StudyRow row;
            row.Speed = speed;
            row.Peaks = FirstCyclePeaks(points, std::vector<std::uint8_t>(points.size(), 1));
            row.Staircase = test::SweepStaircase(points, speed);
            rows.push_back(row);
        }
        const StudyResults s = RunStudy(rows, test::kStudiedCell);
        EXPECT_TRUE(s.diffusionOnCurve);
        EXPECT_NEAR(s.diffusion / 1e-5, 1, 0.03) << "k0 " << k0;
        for (const Case &c : cases) {
            if (c.k0 != k0)
                continue;
            SCOPED_TRACE(testing::Message() << "k0 " << k0 << " at " << speeds[c.speed] << " V/s");
            const SpeedKinetics &k = s.kinetics[c.speed];
            ASSERT_TRUE(k.psi) << "dEp " << rows[c.speed].Separation() * 1e3;
            EXPECT_NEAR(k.rateConstant / k0, 1, c.within)
                << "dEp " << rows[c.speed].Separation() * 1e3;
        }
    }
}

} // namespace
} // namespace redox
