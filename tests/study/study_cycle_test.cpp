#include "study/ScanRateStudy.h"
#include "study/StudyFile.h"
#include "study/study_sweeps.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace redox
{
namespace
{

const CellConstants kStudiedCell{1, 0.0707, 1e-6, 298.15};

// The form in the bulk gives D: the start potential says which it is, and
// where it cannot (a file with one peak), the first wave does. A file
// whose return peak is missing once had no say, and the study then read D
// off anodic peaks that were not there.
TEST(StudyDirection, TheFormInTheBulkGivesD)
{
    QTemporaryDir dir;
    const double e0 = 0.4;
    struct Case {
        const char *what;
        double start, first, second;
        int cycles;
        bool reducedInBulk;
    };
    const Case cases[] = {
        {"low start, up first", e0 - 0.5, e0 + 0.5, e0 - 0.5, 1, true},
        {"low start, down first", e0 - 0.3, e0 - 0.5, e0 + 0.5, 1, true},
        {"high start, down first", e0 + 0.5, e0 - 0.5, e0 + 0.5, 1, false},
        {"high start, up first", e0 + 0.3, e0 + 0.5, e0 - 0.5, 1, false},
        {"high start, one leg down", e0 + 0.5, e0 - 0.5, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        electrochem::RedoxParameters p = test::BareCouple(1.0);
        p.concentrationRed = c.reducedInBulk ? 1e-6 : 0;
        p.concentrationOx = c.reducedInBulk ? 0 : 1e-6;
        std::vector<StudyRow> rows;
        for (const double speed : {0.02, 0.1}) {
            const QString path = test::SaveRun(
                dir.path(), QStringLiteral("%1-%2.rxd").arg(&c - cases).arg(speed), p,
                test::RunPotentials(c.start, c.first, c.second, c.cycles), speed);
            QString error;
            const std::optional<StudyRow> row = ReadStudyFile(path, &error);
            ASSERT_TRUE(row) << error.toStdString();
            EXPECT_EQ(row->ReducedInBulk, c.reducedInBulk);
            rows.push_back(*row);
        }
        const StudyResults s = RunStudy(rows, kStudiedCell);
        EXPECT_EQ(s.anodicForward, c.reducedInBulk);
        EXPECT_FALSE(s.directionChosen);
        EXPECT_NEAR(s.diffusion / 1e-5, 1, 0.05);
    }
}

// The cycle asked for is the one read: a later cycle of a run starts on
// the layer the cycles before left, so its forward peak is another; a
// cycle the file does not hold is refused, naming how many it holds.
TEST(StudyDirection, TheCycleChosenIsRead)
{
    QTemporaryDir dir;
    const electrochem::RedoxParameters p = test::BareCouple(0.01);
    const QString path = test::SaveRun(dir.path(), QStringLiteral("three.rxd"), p,
                                       test::RunPotentials(-0.1, 0.9, -0.1, 3), 0.1);
    QString error;
    const std::optional<StudyRow> first = ReadStudyFile(path, &error);
    const std::optional<StudyRow> third = ReadStudyFile(path, &error, 3);
    ASSERT_TRUE(first && third) << error.toStdString();
    ASSERT_TRUE(first->Peaks.anodic && third->Peaks.anodic);
    EXPECT_EQ(first->Peaks.first, 0);
    EXPECT_GT(third->Peaks.first, 2 * 500);
    EXPECT_GT(std::abs(third->Peaks.anodic->current / first->Peaks.anodic->current - 1), 0.05)
        << third->Peaks.anodic->current << " " << first->Peaks.anodic->current;
    // Its working curve runs through the cycles before it: with a known D
    // its k0 is the cell's as the first cycle's is.
    StudyOptions known;
    known.knownDiffusion = 1e-5;
    for (const StudyRow *row : {&*first, &*third}) {
        SCOPED_TRACE(row == &*first ? "cycle 1" : "cycle 3");
        const StudyResults s = RunStudy({*row}, kStudiedCell, known);
        EXPECT_NEAR(s.rateConstant / 0.01, 1, 0.05);
    }

    EXPECT_FALSE(ReadStudyFile(path, &error, 4));
    EXPECT_EQ(error, QStringLiteral("the file holds 3 cycle(s), not cycle 4"));
}

} // namespace
} // namespace redox
