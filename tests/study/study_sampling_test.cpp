#include "study/ScanRateStudy.h"
#include "study/StudyFile.h"
#include "study/study_sweeps.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{


// An instrument that samples each step's end sees lower peaks, further
// apart, than this program's step average. A data file that says so (one
// saved from such an export) is studied on the working curve of that
// sampling and gives the cell's D and k0; read on the averaged curve the
// same points give both wrong.
TEST(StudySampling, EndOfStepDataAreStudiedOnTheEndOfStepWorkingCurve)
{
    QTemporaryDir dir;
    const double k0 = 0.01;
    std::vector<StudyRow> rows;
    for (const double speed : {0.02, 0.1, 0.5}) {
        const QString path =
            test::SaveSweep(dir.path(), QStringLiteral("v%1.rxd").arg(speed * 1000),
                            test::BareCouple(k0), speed, 0.002, {}, true);
        ASSERT_FALSE(path.isEmpty());
        QString error;
        const std::optional<StudyRow> row = ReadStudyFile(path, &error);
        ASSERT_TRUE(row) << error.toStdString();
        ASSERT_TRUE(row->Staircase);
        EXPECT_EQ(row->Staircase->pointSampling, fit::PointSampling::EndOfStep);
        rows.push_back(*row);
    }
    const StudyResults s = RunStudy(rows, test::kStudiedCell);
    EXPECT_TRUE(s.diffusionOnCurve);
    EXPECT_NEAR(s.diffusion / 1e-5, 1, 0.03);
    ASSERT_EQ(s.rateConstantSpeeds, 3);
    for (std::size_t i = 0; i < s.kinetics.size(); ++i)
        EXPECT_NEAR(s.kinetics[i].rateConstant / k0, 1, 0.05)
            << rows[i].Speed << " V/s, dEp " << rows[i].Separation() * 1e3;

    // Taken for the step average, as before the file said how it was sampled.
    for (StudyRow &row : rows)
        row.Staircase->pointSampling = fit::PointSampling::Averaged;
    const StudyResults averaged = RunStudy(rows, test::kStudiedCell);
    EXPECT_GT(std::abs(averaged.diffusion / 1e-5 - 1) + std::abs(averaged.rateConstant / k0 - 1),
              0.1);
}

} // namespace
} // namespace redox
