#include "analysis/CyclePeaks.h"
#include "analysis/PeakFlags.h"
#include "electrochem/RandlesSevcik.h"
#include "electrochem/RedoxCell.h"
#include "electrochem/Staircase.h"
#include "flags/PointFlags.h"
#include "graph/GraphDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace redox
{
namespace
{

std::vector<DataPoint> Voltammogram(const electrochem::RedoxParameters &p, double speed,
                                    double vertex = 1.0)
{
    electrochem::RedoxCell cell(p);
    electrochem::test::Staircase sweep;
    sweep.start = -0.1;
    sweep.vertex = vertex;
    sweep.speed = speed;
    std::vector<DataPoint> points;
    for (const electrochem::test::StaircasePoint &x : sweep.run(cell))
        points.push_back({x.potential, x.current});
    return points;
}

// How a peak potential is read by hand: the vertex of a least-squares
// parabola through the raw currents within ten points of the extreme one.
double RawParabolaPeak(const std::vector<DataPoint> &points, int sign)
{
    const auto top = std::max_element(points.begin(), points.end(), [&](auto &a, auto &b) {
        return sign * a.Current < sign * b.Current;
    });
    const long k = top - points.begin();
    double sx = 0, sx2 = 0, sx3 = 0, sx4 = 0, sy = 0, sxy = 0, sx2y = 0, n = 0;
    for (long j = std::max(0L, k - 10); j <= std::min(long(points.size()) - 1, k + 10); ++j) {
        const double x = points[std::size_t(j)].Potential - top->Potential;
        const double y = points[std::size_t(j)].Current;
        n += 1, sx += x, sx2 += x * x, sx3 += x * x * x, sx4 += x * x * x * x;
        sy += y, sxy += x * y, sx2y += x * x * y;
    }
    // Solve the 3x3 normal equations by elimination.
    double a[3][4] = {{n, sx, sx2, sy}, {sx, sx2, sx3, sxy}, {sx2, sx3, sx4, sx2y}};
    for (int i = 0; i < 3; ++i)
        for (int r = i + 1; r < 3; ++r) {
            const double f = a[r][i] / a[i][i];
            for (int c = i; c < 4; ++c)
                a[r][c] -= f * a[i][c];
        }
    const double c2 = a[2][3] / a[2][2];
    const double c1 = (a[1][3] - a[1][2] * c2) / a[1][1];
    return top->Potential - c1 / (2 * c2);
}

TEST(PeaksPerCycle, ReversibleCoupleGivesFormalPotentialSeparationAndUnitRatio)
{
    electrochem::RedoxParameters p; // the simulator's default couple ...
    p.doubleLayer = 0;      // ... without the double layer and the resistance
    p.resistance = 0;
    // Turns close to the wave and far past it: the reverse peak is read by
    // Nicholson's equation in the one case and on the extrapolated decay in
    // the other.
    struct Case {
        double speed;
        double vertex;
    };
    for (const Case &k :
         {Case{0.02, 1.0}, Case{0.1, 1.0}, Case{0.5, 1.0}, Case{0.1, 0.6}, Case{0.1, 0.75}}) {
        SCOPED_TRACE(testing::Message() << k.speed << " V/s to " << k.vertex << " V");
        const double speed = k.speed;
        const std::vector<DataPoint> points = Voltammogram(p, speed, k.vertex);
        const std::vector<std::uint8_t> cycles(points.size(), 1);
        const std::vector<CyclePeaks> peaks = PeaksPerCycle(points, cycles);
        ASSERT_EQ(peaks.size(), 1u);
        const CyclePeaks &c = peaks[0];
        ASSERT_TRUE(c.anodic && c.cathodic);
        EXPECT_TRUE(c.anodicFirst);
        const double byHand = RawParabolaPeak(points, +1) - RawParabolaPeak(points, -1);
        EXPECT_NEAR(c.separation, byHand, 0.002);
        EXPECT_NEAR(c.halfWave, p.formalPotential, 0.001);
        EXPECT_NEAR(c.ratio, 1.0, 0.03);
        // The forward peak stands on a flat foot: Randles-Sevcik holds.
        EXPECT_NEAR(c.anodic->height() / electrochem::RandlesSevcikPeak(p, p.concentrationRed,
                                                                        p.diffusionRed, speed),
                    1, 0.02);
    }
}

TEST(PeaksPerCycle, DoubleLayerChargingDoesNotShiftTheResults)
{
    electrochem::RedoxParameters p; // with the default double layer and resistance
    const std::vector<DataPoint> points = Voltammogram(p, 0.1);
    const std::vector<std::uint8_t> cycles(points.size(), 1);
    const std::vector<CyclePeaks> peaks = PeaksPerCycle(points, cycles);
    ASSERT_EQ(peaks.size(), 1u);
    ASSERT_TRUE(peaks[0].anodic && peaks[0].cathodic);
    EXPECT_NEAR(peaks[0].halfWave, p.formalPotential, 0.002);
    EXPECT_NEAR(peaks[0].ratio, 1.0, 0.05);
}

TEST(PeaksPerCycle, AConverterZeroOffsetChangesNothing)
{
    // An uncalibrated zero adds the same current on both sweep directions,
    // unlike the charging current, which changes sign at the turn.
    electrochem::RedoxParameters p;
    p.doubleLayer = 0;
    p.resistance = 0;
    for (double vertex : {0.6, 1.0}) {
        SCOPED_TRACE(vertex);
        std::vector<DataPoint> points = Voltammogram(p, 0.1, vertex);
        const std::vector<std::uint8_t> cycles(points.size(), 1);
        const CyclePeaks clean = PeaksPerCycle(points, cycles)[0];
        for (DataPoint &x : points)
            x.Current += 3e-6;
        const CyclePeaks offset = PeaksPerCycle(points, cycles)[0];
        EXPECT_NEAR(offset.ratio, clean.ratio, 0.005);
        EXPECT_NEAR(offset.halfWave, clean.halfWave, 0.0002);
        EXPECT_NEAR(offset.separation, clean.separation, 0.0004);
    }
}

TEST(PeaksPerCycle, EachCycleIsReadOnItsOwn)
{
    electrochem::RedoxParameters p;
    p.doubleLayer = 0;
    p.resistance = 0;
    const std::vector<DataPoint> one = Voltammogram(p, 0.1);
    std::vector<DataPoint> points = one;
    std::vector<std::uint8_t> cycles(one.size(), 1);
    // A second cycle from a fresh electrode at half the concentration.
    p.concentrationRed *= 0.5;
    const std::vector<DataPoint> two = Voltammogram(p, 0.1);
    points.insert(points.end(), two.begin(), two.end());
    cycles.resize(points.size(), 2);
    const std::vector<CyclePeaks> peaks = PeaksPerCycle(points, cycles);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_EQ(peaks[0].cycle, 1);
    EXPECT_EQ(peaks[1].cycle, 2);
    ASSERT_TRUE(peaks[0].anodic && peaks[1].anodic);
    EXPECT_NEAR(peaks[1].anodic->height() / peaks[0].anodic->height(), 0.5, 0.01);
    EXPECT_NEAR(peaks[1].separation, peaks[0].separation, 0.001);
}

// The potentials of a run as the program steps it: from `low` + 0.1 V down
// to `low`, `cycles` times up to `high` and back down, the last time only to
// where it started.
std::vector<double> SweptPotentials(int cycles, double step, double low = -0.1, double high = 1.0)
{
    std::vector<double> e;
    const auto leg = [&](double from, double to) {
        const int n = int(std::lround(std::fabs(to - from) / step));
        const double s = to > from ? step : -step;
        for (int k = e.empty() ? 0 : 1; k <= n; ++k)
            e.push_back(from + k * s);
    };
    leg(low + 0.1, low);
    for (int c = 1; c <= cycles; ++c) {
        leg(low, high);
        leg(high, c == cycles ? low + 0.1 : low);
    }
    return e;
}

// A run in 1 mV steps, the cell read every 40 us and each step's readings
// averaged into its point.
std::vector<DataPoint> SweptRun(const electrochem::RedoxParameters &p, double speed, int cycles)
{
    const double step = 0.001;
    electrochem::RedoxCell cell(p);
    std::vector<DataPoint> points;
    for (const auto &point :
         electrochem::test::RunStaircase(cell, SweptPotentials(cycles, step), step / speed, 40e-6))
        points.push_back({point.potential, point.current});
    return points;
}

// The cell with noise on every reading.
class NoisyCell final : public electrochem::Cell
{
  public:
    NoisyCell(const electrochem::RedoxParameters &p, double noise) : cell_(p), noise_(0, noise) {}
    void applyPotential(double t, double volts) override { cell_.applyPotential(t, volts); }
    void setConnected(double t, bool on) override { cell_.setConnected(t, on); }
    double current(double t) override { return cell_.current(t) + noise_(random_); }
    double openCircuitPotential(double t) override { return cell_.openCircuitPotential(t); }

  private:
    electrochem::RedoxCell cell_;
    std::mt19937 random_{5};
    std::normal_distribution<double> noise_;
};

// A run at a step finer than the converter's code, as the boards measure
// it: the potential out of the converter moves only by whole codes, so the
// current saws up at every code and decays until the next; the file keeps
// the potentials asked for, at 0.1 mV, so that they repeat over many points.
std::vector<DataPoint> CodedRun(const electrochem::RedoxParameters &p, double speed, double step,
                                int cycles, double noise, double low, double high)
{
    const double code = 0.001; // V
    const std::vector<double> asked = SweptPotentials(cycles, step, low, high);
    std::vector<double> applied;
    for (double e : asked)
        applied.push_back(std::round(e / code) * code);
    NoisyCell cell(p, noise);
    const std::vector<electrochem::test::StaircasePoint> read =
        electrochem::test::RunStaircase(cell, applied, step / speed, 40e-6);
    std::vector<DataPoint> points;
    for (std::size_t k = 0; k < read.size(); ++k)
        points.push_back({std::round(asked[k] * 1e4) / 1e4, read[k].current});
    return points;
}

std::vector<std::uint8_t> CyclesOf(const std::vector<DataPoint> &points)
{
    DataSet data;
    data.Points = points;
    data.PointCount = std::int32_t(points.size());
    ComputePointCycles(data);
    return data.PointCycles;
}

electrochem::RedoxParameters BareCouple()
{
    electrochem::RedoxParameters p;
    p.doubleLayer = 0;
    p.resistance = 0;
    return p;
}

TEST(PeaksPerCycle, EveryCycleOfAContinuedRunReadsTheSamePeaks)
{
    // Each later cycle starts on the decaying current of the one before: its
    // first peak is measured from that decay carried on past the vertex, as
    // the first cycle's reverse peak is, so no cycle reads a ratio that the
    // chemistry does not have.
    const std::vector<DataPoint> points = SweptRun(BareCouple(), 0.1, 3);
    const std::vector<std::uint8_t> cycles = CyclesOf(points);
    const std::vector<CyclePeaks> peaks = PeaksPerCycle(points, cycles);
    ASSERT_EQ(peaks.size(), 3u);
    ASSERT_TRUE(peaks[0].anodic && peaks[0].cathodic);
    for (const CyclePeaks &c : peaks) {
        SCOPED_TRACE(c.cycle);
        ASSERT_TRUE(c.anodic && c.cathodic);
        EXPECT_NEAR(c.ratio, 1.0, 0.005);
        EXPECT_NEAR(c.anodic->height() / peaks[0].anodic->height(), 1, 0.005);
        EXPECT_NEAR(c.cathodic->height() / peaks[0].cathodic->height(), 1, 0.005);
        EXPECT_NEAR(c.separation, peaks[0].separation, 0.0005);
        EXPECT_NEAR(c.halfWave, peaks[0].halfWave, 0.0005);
    }
}

TEST(PeaksPerCycle, EveryCycleAtEveryStepReadsThePeaksOfTheFirstCycleInWholeCodes)
{
    // Later cycles, whose first peak stands on the decay of the cycle
    // before, and steps finer than the converter's 1 mV code, whose current
    // saws at every code over potentials repeating at 0.1 mV, are read as
    // the first cycle of a run stepped in whole codes. Before, the later
    // cycles' peaks stood on a decay fitted to the tail before the turn and
    // their ratio was off by up to half a per cent, and at the fine steps
    // the highest point on a tooth took the peak reading's window off the
    // top.
    struct Case {
        const char *what;
        double speed; // V/s
        double step;  // V
        int cycles;
        double noise;     // A per reading
        double low, high; // V, the vertices
        double tolerance; // of the peak currents, relative
    };
    // Noise on the fine steps' short readings leaves the peaks a little
    // looser.
    const Case cases[] = {
        {"three cycles", 0.1, 0.001, 3, 0, -0.1, 1.0, 0.001},
        {"0.1 mV steps", 0.01, 0.0001, 1, 0, 0.0, 0.8, 0.001},
        {"0.01 mV steps", 0.01, 0.00001, 1, 0, 0.0, 0.8, 0.001},
        {"0.01 mV steps with noise", 0.01, 0.00001, 1, 0.2e-6, 0.0, 0.8, 0.002},
    };
    const electrochem::RedoxParameters p;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DataPoint> whole = CodedRun(p, c.speed, 0.001, 1, 0, c.low, c.high);
        const std::vector<CyclePeaks> expected = PeaksPerCycle(whole, CyclesOf(whole));
        ASSERT_EQ(expected.size(), 1u);
        ASSERT_TRUE(expected[0].anodic && expected[0].cathodic);
        const std::vector<DataPoint> points =
            CodedRun(p, c.speed, c.step, c.cycles, c.noise, c.low, c.high);
        const std::vector<CyclePeaks> peaks = PeaksPerCycle(points, CyclesOf(points));
        ASSERT_EQ(peaks.size(), std::size_t(c.cycles));
        for (const CyclePeaks &read : peaks) {
            SCOPED_TRACE(read.cycle);
            ASSERT_TRUE(read.anodic && read.cathodic);
            EXPECT_NEAR(read.anodic->height() / expected[0].anodic->height(), 1, c.tolerance);
            EXPECT_NEAR(read.cathodic->height() / expected[0].cathodic->height(), 1, c.tolerance);
            EXPECT_NEAR(read.ratio, expected[0].ratio, 2 * c.tolerance);
            EXPECT_NEAR(read.separation, expected[0].separation, 0.0015);
        }
    }
}

TEST(PeaksPerCycle, TheWholeRunGivesTheCyclesTheirPeaksWhicheverIsShown)
{
    // The peaks of cycle 2 alone are those of cycle 2 among all: the window
    // passes every point and keeps the rows of the cycles shown.
    const std::vector<DataPoint> points = SweptRun(BareCouple(), 0.1, 2);
    const std::vector<std::uint8_t> cycles = CyclesOf(points);
    const std::vector<CyclePeaks> all = PeaksPerCycle(points, cycles);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, 0);
    EXPECT_EQ(all[1].first, all[0].last + 1);
    EXPECT_EQ(all[1].last, std::int32_t(points.size()) - 1);
    ASSERT_TRUE(all[1].anodic);
    EXPECT_GT(all[1].anodic->index, all[1].first);
}

TEST(PeaksPerCycle, TheReversePeakDoesNotDependOnAFineStep)
{
    // The default couple (with double layer and resistance) at 10 mV/s, with
    // a little noise on every point; the finer steps resampled from the 1 mV
    // run in time and saved as a file keeps them, at 0.1 mV, so that their
    // potentials repeat over many points.
    const electrochem::RedoxParameters p;
    const double speed = 0.01;
    const std::vector<DataPoint> coarse = SweptRun(p, speed, 1);
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0, 0.02e-6);
    const auto read = [&](double step) {
        std::vector<DataPoint> points;
        const double n = double(coarse.size() - 1) * 0.001 / step;
        for (double k = 0; k <= n; ++k) {
            const double x = k * step / 0.001;
            const std::size_t i = std::min(std::size_t(x), coarse.size() - 2);
            const double w = x - double(i);
            const DataPoint &a = coarse[i], &b = coarse[i + 1];
            const double e = a.Potential + w * (b.Potential - a.Potential);
            points.push_back({std::round(e * 1e4) / 1e4,
                              a.Current + w * (b.Current - a.Current) + noise(random)});
        }
        return points;
    };
    const std::vector<DataPoint> reference = read(0.001);
    const std::vector<CyclePeaks> expected = PeaksPerCycle(reference, CyclesOf(reference));
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_TRUE(expected[0].anodic && expected[0].cathodic);
    ASSERT_LT(expected[0].cathodic->height(), 0);
    for (double step : {0.0001, 0.00001, 0.000002}) {
        SCOPED_TRACE(step);
        const std::vector<DataPoint> points = read(step);
        const std::vector<CyclePeaks> peaks = PeaksPerCycle(points, CyclesOf(points));
        ASSERT_EQ(peaks.size(), 1u) << "no empty cycle at the end";
        ASSERT_TRUE(peaks[0].anodic && peaks[0].cathodic);
        EXPECT_NEAR(peaks[0].cathodic->height() / expected[0].cathodic->height(), 1, 0.01);
        EXPECT_NEAR(peaks[0].anodic->height() / expected[0].anodic->height(), 1, 0.01);
        EXPECT_NEAR(peaks[0].ratio, expected[0].ratio, 0.01);
        EXPECT_NEAR(peaks[0].separation, expected[0].separation, 0.001);
    }
}

TEST(PeaksPerCycle, AOnePointSpikeIsNeverThePeakAndWhatFollowsIsMarked)
{
    // A late point 30 mV past the anodic peak reads 10 % above it, flagged
    // as the run flags it or not flagged at all; one beside the cathodic
    // peak reads 10 % below it.
    const std::vector<DataPoint> clean = Voltammogram(BareCouple(), 0.1);
    const std::vector<std::uint8_t> cycles(clean.size(), 1);
    const CyclePeaks expected = PeaksPerCycle(clean, cycles)[0];
    ASSERT_TRUE(expected.anodic && expected.cathodic);
    struct Case {
        const char *what;
        bool anodic;
        double offset; // V from the peak, along the sweep
        bool flagged;
    };
    for (const Case &c : {Case{"late point past Epa", true, 0.030, true},
                          Case{"unflagged spike past Epa", true, 0.030, false},
                          Case{"late point on Epa", true, 0.002, true},
                          Case{"unflagged spike on Epa", true, 0.002, false},
                          Case{"late point before Epc", false, 0.006, true}}) {
        SCOPED_TRACE(c.what);
        std::vector<DataPoint> points = clean;
        std::vector<std::uint8_t> flags(points.size(), 0);
        const PeakFit &peak = c.anodic ? *expected.anodic : *expected.cathodic;
        const std::size_t at =
            std::size_t(peak.index + (c.anodic ? 1 : -1) * std::lround(c.offset / 0.001));
        points[at].Current += 0.1 * peak.height();
        if (c.flagged)
            flags[at] = pfLate;
        const CyclePeaks read = PeaksPerCycle(points, cycles, flags)[0];
        ASSERT_TRUE(read.anodic && read.cathodic);
        EXPECT_NEAR(read.anodic->potential, expected.anodic->potential, 0.001);
        EXPECT_NEAR(read.cathodic->potential, expected.cathodic->potential, 0.001);
        EXPECT_NEAR(read.anodic->height() / expected.anodic->height(), 1, 0.01);
        EXPECT_NEAR(read.cathodic->height() / expected.cathodic->height(), 1, 0.01);
        // A peak read among flagged points is marked.
        const std::vector<FlaggedPeak> marked = FlaggedPeaks(points, flags, {read});
        EXPECT_EQ(marked.size(), c.flagged && c.offset < kPeakWindow ? 1u : 0u);
    }
}

TEST(PeaksPerCycle, AClippedWaveSaysSoInsteadOfAPeak)
{
    // The converter's end of scale cuts the anodic wave at 80 % of its height.
    const std::vector<DataPoint> clean = Voltammogram(BareCouple(), 0.1);
    const std::vector<std::uint8_t> cycles(clean.size(), 1);
    const CyclePeaks expected = PeaksPerCycle(clean, cycles)[0];
    ASSERT_TRUE(expected.anodic);
    const double limit = 0.8 * expected.anodic->current;
    std::vector<DataPoint> points = clean;
    std::vector<std::uint8_t> flags(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].Current >= limit) {
            points[i].Current = limit;
            flags[i] = pfClipped;
        }
    const CyclePeaks read = PeaksPerCycle(points, cycles, flags)[0];
    EXPECT_FALSE(read.anodic);
    EXPECT_EQ(read.anodicMissing, MissingPeak::Clipped);
    EXPECT_TRUE(PeakTableText({read}, 1e-6, QStringLiteral("uA"))
                    .contains(QStringLiteral("\n1\tclipped\tclipped\t")));
}

} // namespace
} // namespace redox
