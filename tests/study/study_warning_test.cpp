#include "study/ScanRateStudy.h"
#include "study/StudyWarnings.h"
#include "study/study_sweeps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{


// The study of one couple at 20, 100 and 500 mV/s, each file read on the
// working curve of its own staircase; `bulkAt(speed)` the concentration
// (mol/cm3) of the reduced form in each file.
std::vector<StudyRow> Rows(double k0, double (*bulkAt)(double speed))
{
    std::vector<StudyRow> rows;
    for (const double speed : {0.02, 0.1, 0.5}) {
        electrochem::RedoxParameters p = test::BareCouple(k0);
        p.concentrationRed = bulkAt(speed);
        const std::vector<DataPoint> points = test::SimulatedSweep(p, speed);
        StudyRow row;
        row.Speed = speed;
        row.Peaks = FirstCyclePeaks(points, std::vector<std::uint8_t>(points.size(), 1));
        row.Staircase = test::SweepStaircase(points, speed);
        rows.push_back(row);
    }
    return rows;
}

bool WarnsOfTheIntercept(const QStringList &warnings)
{
    for (const QString &w : warnings)
        if (w.startsWith(QStringLiteral("the line of ip against √v misses the origin by")))
            return true;
    return false;
}

// The intercept of ip against sqrt(v) is judged on the peaks D comes from,
// each corrected for kinetics on its working curve. A quasi-reversible
// couple's plain peaks fall behind Randles-Sevcik at the fast speeds and
// their line misses the origin by 15 % of the smallest peak (k0 0.005
// cm/s), though nothing is wrong with the measurement; corrected, by 0.3 %.
// Peaks that do not grow with the
// speed at all miss it however they are corrected.
TEST(StudyWarning, TheInterceptIsJudgedOnThePeaksCorrectedForKinetics)
{
    const struct {
        const char *what;
        double k0;
        double (*bulkAt)(double);
        bool plainMisses; // the uncorrected line misses the origin by a tenth
        bool warns;
    } cases[] = {
        {"a quasi-reversible couple", 0.005, [](double) { return 1e-6; }, true, false},
        {"a reversible couple", 1.0, [](double) { return 1e-6; }, false, false},
        {"peaks as high at every speed", 0.01,
         [](double speed) { return 1e-6 * std::sqrt(0.02 / speed); }, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<StudyRow> rows = Rows(c.k0, c.bulkAt);
        const StudyResults s = RunStudy(rows, test::kStudiedCell);
        ASSERT_TRUE(s.diffusionOnCurve);
        ASSERT_TRUE(s.forwardOnCurve);
        ASSERT_TRUE(s.anodic);
        double smallest = INFINITY;
        for (const StudyRow &r : rows)
            smallest = std::min(smallest, std::abs(r.Peaks.anodic->height()));
        EXPECT_EQ(std::abs(s.anodic->intercept) > 0.1 * smallest, c.plainMisses)
            << "plain intercept " << s.anodic->intercept * 1e6 << " uA, smallest peak "
            << smallest * 1e6;
        const QStringList warnings = StudyWarnings(rows, s, test::kStudiedCell);
        EXPECT_EQ(WarnsOfTheIntercept(warnings), c.warns)
            << "corrected intercept " << s.forwardOnCurve->intercept * 1e6 << " uA, smallest "
            << s.smallestOnCurve * 1e6 << "\n"
            << warnings.join(u'\n').toStdString();
        if (c.warns)
            EXPECT_TRUE(warnings.join(u'\n').contains(
                QStringLiteral("each peak corrected for kinetics on the working curve")));
    }
}

} // namespace
} // namespace redox
