#include "analysis/CyclePeaks.h"
#include "analysis/PeakAnalysis.h"
#include "analysis/PeakFit.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace redox
{
namespace
{

// One leg from `from` to `to` volts in 1 mV steps, with the current a
// function of the potential.
std::vector<DataPoint> Leg(double from, double to, const std::function<double(double)> &current,
                           double step = 0.001)
{
    std::vector<DataPoint> points;
    const int n = int(std::lround(std::fabs(to - from) / step));
    const double dir = to > from ? step : -step;
    for (int k = 0; k <= n; ++k) {
        const double e = from + k * dir;
        points.push_back({e, current(e)});
    }
    return points;
}

double Gauss(double e, double centre, double height, double width = 0.03)
{
    return height * std::exp(-0.5 * std::pow((e - centre) / width, 2));
}

TEST(PeakBetweenMarkers, ReadsThePeakOverTheLineThroughTheMarkers)
{
    // A peak between two sub-step positions on a sloping background: the
    // parabola finds the vertex between the points, the line through the
    // markers gives the background under it.
    DataSet data;
    data.Points = Leg(0.2, 0.6, [](double e) { return 1e-6 * e + Gauss(e, 0.4003, 5e-6); });
    data.PointCount = std::int32_t(data.Points.size());
    const std::optional<PeakFit> peak = PeakBetweenMarkers(data, 30, 370);
    ASSERT_TRUE(peak);
    EXPECT_NEAR(peak->potential, 0.4003, 5e-5);
    // The markers sit on the tails, 5.7 sigma out, so the line through them
    // is the background within a few pA.
    EXPECT_NEAR(peak->height(), 5e-6, 2e-8);
    EXPECT_NEAR(peak->baseline, 1e-6 * 0.4003, 2e-9);

    // A dip below the line is found the same way, markers in either order.
    for (DataPoint &p : data.Points)
        p.Current = -p.Current;
    const std::optional<PeakFit> dip = PeakBetweenMarkers(data, 370, 30);
    ASSERT_TRUE(dip);
    EXPECT_NEAR(dip->potential, 0.4003, 5e-5);
    EXPECT_NEAR(dip->height(), -5e-6, 2e-8);
}

TEST(PeakAnalysis, PanelTextInTheDisplayUnitWithTheWindowsDigits)
{
    DataSet data;
    // A parabolic cap, which the fit reads exactly.
    data.Points = Leg(0.2, 0.6, [](double e) {
        return 1e-6 * e + 5e-6 * std::max(0.0, 1 - std::pow((e - 0.4) / 0.05, 2));
    });
    data.PointCount = std::int32_t(data.Points.size());
    GraphState graph;
    graph.CurrentUnitFactor = 1e-6;
    graph.CurrentDigits = 3;
    graph.PotentialDigits = 1;
    EXPECT_EQ(PeakAnalysis(data, graph, QStringLiteral("uA"), 30, 370),
              QStringLiteral(" Peak: E 400.0 mV, ip 5.000 uA, baseline 0.400 uA"));
    EXPECT_FALSE(PeakAnalysis(data, graph, QStringLiteral("uA"), 30, 31));
}

TEST(PeakBetweenMarkers, NothingForNeighboursOutOfRangeOrAStraightLine)
{
    DataSet data;
    data.Points = Leg(0, 0.1, [](double e) { return 2e-6 * e; });
    data.PointCount = std::int32_t(data.Points.size());
    EXPECT_FALSE(PeakBetweenMarkers(data, 10, 11));
    EXPECT_FALSE(PeakBetweenMarkers(data, -1, 50));
    EXPECT_FALSE(PeakBetweenMarkers(data, 0, data.PointCount));
    // Every point lies on the line through the markers: no peak to read.
    EXPECT_FALSE(PeakBetweenMarkers(data, 0, 100));
}

struct LegCase {
    const char *name;
    std::function<double(double)> current;
    bool found;
    double potential; // V, where the main peak is
    double height;    // A, over the foot baseline
    double potentialTolerance;
    double heightTolerance;
};

TEST(MainPeakOfLeg, HandMadeCurves)
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 2e-9);
    std::vector<double> noiseSamples(2000);
    for (double &x : noiseSamples)
        x = noise(random);
    const auto noisy = [&](double e) {
        return noiseSamples[std::size_t(std::lround(e * 1000)) % noiseSamples.size()];
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<LegCase> cases = {
        {"one peak on a sloping foot", [](double e) { return 2e-7 * e + Gauss(e, 0.5, 4e-6); },
         true, 0.5, 4e-6, 1e-5, 2e-8},
        {"two peaks: the taller is the main one",
         [](double e) { return Gauss(e, 0.35, 2e-6) + Gauss(e, 0.65, 5e-6); }, true, 0.65, 5e-6,
         1e-5, 2e-8},
        {"no peak: a straight line with noise", [&](double e) { return 1e-6 * e + noisy(e); },
         false, nan, nan, 0, 0},
        {"a wave cut off by the turn has no peak",
         [](double e) { return 5e-6 / (1 + std::exp(-(e - 0.78) / 0.026)); }, false, nan, nan, 0,
         0},
        {"noisy peak", [&](double e) { return Gauss(e, 0.45, 1e-6) + noisy(e); }, true, 0.45, 1e-6,
         1.5e-3, 2e-8},
    };
    for (const LegCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DataPoint> points = Leg(0.1, 0.8, c.current);
        const SweepLeg leg{0, std::int32_t(points.size()) - 1, +1};
        const std::optional<LegPeak> peak = MainPeakOfLeg(points, leg);
        ASSERT_EQ(peak.has_value(), c.found);
        if (!peak)
            continue;
        EXPECT_NEAR(peak->fit.potential, c.potential, c.potentialTolerance);
        EXPECT_NEAR(peak->fit.height(), c.height, c.heightTolerance);
    }
}

TEST(SplitLegs, TurnsStartNewLegsSharingTheTurningPoint)
{
    std::vector<DataPoint> points;
    for (double e : {0.0, -0.001, -0.002, -0.001, 0.0, 0.001, 0.001, 0.0})
        points.push_back({e, 0});
    const std::vector<SweepLeg> legs = SplitLegs(points, 0, 7);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[0].first, 0);
    EXPECT_EQ(legs[0].last, 2);
    EXPECT_EQ(legs[0].direction, -1);
    EXPECT_EQ(legs[1].first, 2);
    EXPECT_EQ(legs[1].last, 6); // the repeated potential stays with its leg
    EXPECT_EQ(legs[1].direction, +1);
    EXPECT_EQ(legs[2].first, 6);
    EXPECT_EQ(legs[2].direction, -1);
}

TEST(PeakTableText, OneTabSeparatedLinePerCycleSayingWhyAValueIsMissing)
{
    CyclePeaks full;
    full.cycle = 1;
    full.anodic = PeakFit{10, 0.4295, 12.5e-6, 0.5e-6};
    full.cathodic = PeakFit{20, 0.3705, -11.0e-6, 1.0e-6};
    full.halfWave = 0.4;
    full.separation = 0.059;
    full.ratio = 1.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CyclePeaks half;
    half.cycle = 2;
    half.anodic = PeakFit{30, 0.43, 10e-6, 0};
    half.halfWave = half.separation = half.ratio = nan;
    CyclePeaks clipped;
    clipped.cycle = 3;
    clipped.anodicMissing = MissingPeak::Clipped;
    clipped.cathodic = PeakFit{40, 0.37, -9.5e-6, 0};
    clipped.halfWave = clipped.separation = clipped.ratio = nan;
    CyclePeaks none;
    none.cycle = 4;
    none.halfWave = none.separation = none.ratio = nan;
    EXPECT_EQ(PeakTableText({full, half, clipped, none}, 1e-6, QStringLiteral("uA")),
              QStringLiteral("Cycle\tEpa / mV\tipa / uA\tEpc / mV\tipc / uA\tE1/2 / mV\tΔEp / "
                             "mV\t|ipa/ipc|\r\n"
                             "1\t429.5\t12.00\t370.5\t-12.00\t400.0\t59.0\t1.00\r\n"
                             "2\t430.0\t10.00\tno peak\tno peak\tno Epc\tno Epc\tno Epc\r\n"
                             "3\tclipped\tclipped\t370.0\t-9.50\tno Epa\tno Epa\tno Epa\r\n"
                             "4\tno peak\tno peak\tno peak\tno peak\tno peaks\tno peaks\tno "
                             "peaks\r\n"));
}

TEST(PeakTableText, OneNumberOfDecimalsPerCurrentColumn)
{
    // Runs of one cell give currents around the same size: the columns keep
    // the decimals the largest of them needs, whatever the axis.
    struct Case {
        std::vector<double> heights; // uA, anodic and cathodic of each cycle
        QStringList currents;        // as the table writes them, row by row
    };
    const std::vector<Case> cases = {
        {{24.7853, -29.1604}, {"24.79", "-29.16"}},
        {{9.3121, -2.4567, 10.5, -3.0}, {"9.31", "-2.46", "10.50", "-3.00"}},
        {{0.1234, -0.0567}, {"0.123", "-0.057"}},
        {{250.04, -99.94}, {"250.0", "-99.9"}},
    };
    for (const Case &c : cases) {
        std::vector<CyclePeaks> rows;
        for (std::size_t k = 0; k + 1 < c.heights.size(); k += 2) {
            CyclePeaks row;
            row.cycle = int(k / 2 + 1);
            row.anodic = PeakFit{1, 0.43, c.heights[k] * 1e-6, 0};
            row.cathodic = PeakFit{2, 0.37, c.heights[k + 1] * 1e-6, 0};
            row.halfWave = 0.4, row.separation = 0.06, row.ratio = 1;
            rows.push_back(row);
        }
        const QStringList lines =
            PeakTableText(rows, 1e-6, QStringLiteral("uA")).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), int(rows.size()) + 1);
        QStringList currents;
        for (int row = 1; row < lines.size(); ++row)
            currents << lines[row].split('\t')[2] << lines[row].split('\t')[4];
        EXPECT_EQ(currents, c.currents);
    }
}

} // namespace
} // namespace redox
