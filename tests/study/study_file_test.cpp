#include "study/CurrentNoise.h"
#include "study/ScanRateStudy.h"
#include "study/StudyFile.h"
#include "study/study_sweeps.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace redox
{
namespace
{

const CellConstants kStudyCell{1, 0.0707, 1e-6, 298.15};

// One cycle from -100 to 900 mV and back in 2 mV steps with nothing but
// noise of `sigma` A on a charging current of `charging` A (positive on the
// way up, negative on the way down): what an electrode without a couple shows.
// A bump of a few sigma under the noise gives the peak reading something to
// take for a peak, so the noise rule, not the peak reading, has to judge it.
std::vector<DataPoint> NoiseOnly(double sigma, double charging, unsigned seed, double bump = 0)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, sigma);
    std::vector<DataPoint> points;
    for (int k = 0; k <= 1000; ++k) {
        const bool up = k <= 500;
        const double e = -0.1 + 0.002 * (up ? k : 1000 - k);
        const double hump = bump * sigma * std::exp(-std::pow((e - 0.4) / 0.05, 2));
        points.push_back({e, (up ? charging + hump : -charging - hump) + noise(random)});
    }
    return points;
}

TEST(CurrentNoise, ReadsTheNoiseAndNotTheWave)
{
    for (const double sigma : {1e-8, 1e-7, 1e-6}) {
        SCOPED_TRACE(sigma);
        EXPECT_NEAR(PointToPointNoise(NoiseOnly(sigma, 5e-6, 7)) / sigma, 1, 0.15);
    }
    // A smooth wave with no noise shows hardly any: far below its peak.
    const std::vector<DataPoint> wave = test::SimulatedSweep(test::BareCouple(1.0), 0.1);
    double peak = 0;
    for (const DataPoint &p : wave)
        peak = std::max(peak, std::abs(p.Current));
    EXPECT_LT(PointToPointNoise(wave), 1e-3 * peak);
    EXPECT_EQ(PointToPointNoise({}), 0);
}

class StudyFiles : public ::testing::Test
{
  protected:
    // Two sound files of a reversible couple at 20 and 100 mV/s.
    void SetUp() override
    {
        for (const auto &[name, speed] : {std::pair{"a.rxd", 0.02}, std::pair{"b.rxd", 0.1}})
            sound << test::SaveSweep(dir.path(), QLatin1String(name), couple, speed);
        ASSERT_FALSE(sound.contains(QString()));
    }
    StudyResults Study(const QStringList &paths)
    {
        std::vector<StudyRow> rows;
        for (const QString &path : paths) {
            QString error;
            const std::optional<StudyRow> row = ReadStudyFile(path, &error);
            EXPECT_TRUE(row) << error.toStdString();
            if (row)
                rows.push_back(*row);
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const StudyRow &a, const StudyRow &b) { return a.Speed < b.Speed; });
        return RunStudy(rows, kStudyCell);
    }
    // The notes on the file called `name`.
    static QString NotesOn(const StudyResults &s, const QString &name)
    {
        const qsizetype i = s.files.indexOf(name);
        if (i < 0 || std::size_t(i) >= s.uses.size())
            return QStringLiteral("(no such file)");
        return s.uses[std::size_t(i)].notes.join(u';');
    }
    const electrochem::RedoxParameters couple = test::BareCouple(1.0);
    QTemporaryDir dir;
    QStringList sound;
};

// A noise-only file once gave a "peak" that dragged D down by a factor of
// four: it is named and D stays that of the sound files.
TEST_F(StudyFiles, ANoiseOnlyFileIsNamedAndLeavesDAlone)
{
    const StudyResults clean = Study(sound);
    int judged = 0; // files in which the peak reading found a "peak" to judge
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        const QString noise =
            test::SavePoints(dir.path(), QStringLiteral("noise.rxd"), NoiseOnly(2e-7, 1e-6, seed, 4),
                             -0.1, 0.9, 0.05, 0.002);
        ASSERT_FALSE(noise.isEmpty());
        const StudyResults s = Study(sound + QStringList{noise});
        EXPECT_NEAR(s.diffusion, clean.diffusion, 1e-9 * clean.diffusion);
        const QString notes = NotesOn(s, QStringLiteral("noise.rxd"));
        EXPECT_TRUE(notes.startsWith(QStringLiteral("pure noise")) ||
                    notes == QStringLiteral("no peak"))
            << notes.toStdString();
        judged += notes.startsWith(QStringLiteral("pure noise"));
    }
    EXPECT_GT(judged, 0) << "no noise file gave the peak reading a peak: the rule went untried";
    for (const QString &path : sound)
        EXPECT_TRUE(NotesOn(clean, QFileInfo(path).fileName()).isEmpty());
}

// A peak read from late points is marked from the file's own flags and
// left out; the other peak of the file stays in.
TEST_F(StudyFiles, APeakOnFlaggedPointsIsMarkedAndLeftOut)
{
    const std::vector<DataPoint> points = test::SimulatedSweep(couple, 0.05);
    const auto top = std::max_element(points.begin(), points.end(), [](auto &a, auto &b) {
        return a.Current < b.Current;
    });
    const auto at = int(top - points.begin());
    const QString late = QStringLiteral("Late=%1-%2").arg(at - 1).arg(at + 1);
    const QString flagged =
        test::SaveSweep(dir.path(), QStringLiteral("late.rxd"), couple, 0.05, 0.002, {late});
    ASSERT_FALSE(flagged.isEmpty());
    QString error;
    const std::optional<StudyRow> row = ReadStudyFile(flagged, &error);
    ASSERT_TRUE(row) << error.toStdString();
    EXPECT_TRUE(row->AnodicFlagged);
    EXPECT_FALSE(row->CathodicFlagged);

    const StudyResults s = Study(sound + QStringList{flagged});
    EXPECT_EQ(NotesOn(s, QStringLiteral("late.rxd")),
              QStringLiteral("Epa read from flagged points: left out"));
    ASSERT_TRUE(s.anodic && s.cathodic);
    EXPECT_EQ(s.anodic->count, 2);
    EXPECT_EQ(s.cathodic->count, 3);
}

// A chronoamperogram or a linear sweep has no cycle of peaks to study: it
// was refused for a missing sweep speed, which sent the operator looking for
// a speed the file never could have.
TEST(StudyFile, AFileOfAnotherTechniqueIsRefusedByItsTechnique)
{
    const QString files =
        QDir::cleanPath(QStringLiteral(REDOX_FIXTURES "/../../files/fixtures")) + u'/';
    for (const char *name : {"ca.rxd", "lsv.rxd"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QFileInfo::exists(files + QLatin1String(name)));
        QString error;
        EXPECT_FALSE(ReadStudyFile(files + QLatin1String(name), &error));
        EXPECT_TRUE(error.contains("the study reads cyclic voltammograms only"))
            << error.toStdString();
        EXPECT_TRUE(error.contains(name[0] == 'c' ? "chronoamperometry" : "linear sweep"))
            << error.toStdString();
    }
    QString error;
    EXPECT_TRUE(ReadStudyFile(files + QStringLiteral("example.rxd"), &error) ||
                !error.contains("cyclic voltammograms only"))
        << error.toStdString();
}

} // namespace
} // namespace redox
