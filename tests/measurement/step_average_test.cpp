#include "measurement/StepAverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{

// A step from 10 to 20 ms whose current is 10 uA in its first half and 2 uA
// in its second: over the whole step it averages 6 uA.
constexpr double kStart = 0.010, kEnd = 0.020, kHalf = 0.015;
double CurrentAt(double t) { return t < kHalf ? 10e-6 : 2e-6; }

struct Averaged {
    StepAverage::Result result;
    double plainMean = 0;
};

Averaged Average(const std::vector<double> &times)
{
    StepAverage average;
    average.Begin(kStart, kEnd);
    double sum = 0;
    for (double t : times) {
        average.Add(t, CurrentAt(t));
        sum += CurrentAt(t);
    }
    return {average.Close(), times.empty() ? 0 : sum / double(times.size())};
}

// `count` readings from `from` to `to`, evenly spaced.
std::vector<double> Spread(double from, double to, int count)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(count == 1 ? from : from + (to - from) * i / (count - 1));
    return times;
}

std::vector<double> Joined(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each reading stands for the part of the step nearest to it, so readings
// bunched at either end weigh no more than the time they cover. In each
// case the reading last in the first half and the one first in the second
// lie symmetrically about the middle, so the shares meet exactly there. The
// last reading is the one that finds the step over (after 20 ms).
TEST(StepAverage, ReadingsCountForTheirShareOfTheStepWhereverTheyBunch)
{
    const struct {
        const char *what;
        std::vector<double> times;
    } cases[] = {
        {"evenly spread", Joined(Spread(0.0105, 0.0145, 5), Spread(0.0155, 0.0205, 6))},
        {"bunched early", Joined(Spread(0.0101, 0.0149, 25), {0.0151, 0.0170, 0.0190, 0.0201})},
        {"bunched late", Joined({0.0102, 0.0125, 0.0148}, Spread(0.0152, 0.0201, 25))},
    };
    for (const auto &c : cases) {
        const Averaged a = Average(c.times);
        EXPECT_NEAR(a.result.current, 6e-6, 1e-12) << c.what;
        EXPECT_FALSE(a.result.gap) << c.what;
    }
    // What the plain mean made of the bunched readings.
    EXPECT_GT(Average(cases[1].times).plainMean, 8.5e-6);
    EXPECT_LT(Average(cases[2].times).plainMean, 3e-6);
}

// A hole longer than a quarter of the step, or readings that begin or end
// so far inside it that more than a tenth is unread, leave the point
// standing for only part of its step. A hole is what a stretch without
// readings lasts beyond twice the shortest spacing of the step's readings
// (the time a reading takes).
TEST(StepAverage, ReadingsThatDoNotCoverTheStepMakeAGap)
{
    const struct {
        const char *what;
        std::vector<double> times;
        bool gap;
    } cases[] = {
        {"a hole of 4 ms", Joined(Spread(0.0101, 0.0120, 10), Spread(0.0160, 0.0201, 10)), true},
        {"a hole of 2.4 ms", Joined(Spread(0.0101, 0.0130, 10), Spread(0.0154, 0.0201, 10)),
         false},
        {"a single reading after the step", {0.0201}, true},
        {"a single reading in its middle", {0.0150}, true},
        {"first reading 1.8 ms into the step", Spread(0.0118, 0.0201, 40), true},
        {"first reading 0.8 ms into the step", Spread(0.0108, 0.0201, 40), false},
        {"readings ending 2 ms before the end", Spread(0.0101, 0.0180, 40), true},
        {"no readings", {}, true},
        // Boards that take 1.5 ms a reading: the first comes 3 ms after
        // the step, as fast as they allow.
        {"slow readings", Spread(0.0130, 0.0205, 6), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Average(c.times).result.gap, c.gap) << c.what;
}

// A step whose next potential went out late, at 22 ms: the reading that
// found it over stands for the step from halfway to the reading before it
// (20.5 ms, past the planned end) to 22 ms, and the one before it up to
// there, so that no stretch of the step counts for no reading. The step
// averaged 10 uA for 5 ms and 2 uA for 7 ms.
TEST(StepAverage, AStepThatEndsLateCountsWholeUpToItsLastReading)
{
    StepAverage average;
    average.Begin(kStart, kEnd);
    for (double t : Joined(Spread(0.0101, 0.0145, 5), {0.0155, 0.0170, 0.0190, 0.0220}))
        average.Add(t, CurrentAt(t));
    average.EndAt(0.0220);
    const StepAverage::Result r = average.Close();
    EXPECT_NEAR(r.current, (5 * 10e-6 + 7 * 2e-6) / 12, 1e-12);
    EXPECT_FALSE(r.gap);
}

// Just after its step the current carries the double layer's charging
// spike: here 10 uA over 20 uA, falling with a time constant of 141 us, read
// by boards that answer every 70 us, the first reading 7 us after the step;
// one converter count is 0.05 uA. A hole just after that first reading left
// it standing for half the hole at a current the cell had for an instant:
// 0.6 ms put the point about four counts high, unflagged. Whatever the
// hole, the point is now within a count of the step's true average or a gap.
TEST(StepAverage, AHoleJustAfterTheStepLeavesThePointWithinACountOrAGap)
{
    constexpr double kStep = 0.010, kTau = 141e-6, kSpike = 10e-6, kLevel = 20e-6;
    constexpr double kCount = 0.05e-6, kBus = 70e-6, kFirst = 7e-6;
    const auto current = [&](double t) { return kLevel + kSpike * std::exp(-t / kTau); };
    const double truth = kLevel + kSpike * kTau * (1 - std::exp(-kStep / kTau)) / kStep;
    const struct {
        double hole; // s after the first reading
        bool gap;
    } cases[] = {
        {0, false}, {0.1e-3, false}, {0.2e-3, true}, {0.6e-3, true}, {1e-3, true}, {2e-3, true},
    };
    for (const auto &c : cases) {
        StepAverage average;
        average.SetResolution(kCount);
        average.Begin(0, kStep);
        average.Add(kFirst, current(kFirst));
        for (double t = kFirst + std::max(c.hole, kBus); t < kStep + kBus; t += kBus)
            average.Add(t, current(t));
        const StepAverage::Result r = average.Close();
        const double off = std::fabs(r.current - truth) / kCount;
        EXPECT_EQ(r.gap, c.gap) << "hole " << c.hole * 1e3 << " ms, " << off << " counts off";
        if (!r.gap)
            EXPECT_LE(off, 1) << "hole " << c.hole * 1e3 << " ms";
    }
}

TEST(StepAverage, ASingleReadingIsTheAverageAndTheStartPointAveragesPlainly)
{
    EXPECT_DOUBLE_EQ(Average({0.0201}).result.current, 2e-6);
    EXPECT_DOUBLE_EQ(Average({0.0120}).result.current, 10e-6);

    // The start point has no step before its first reading: its readings at
    // time 0 and the one after count alike, and it is never a gap.
    StepAverage start;
    start.Begin(0, 0);
    start.Add(0, 1e-6);
    start.Add(0, 2e-6);
    start.Add(10e-6, 6e-6);
    const StepAverage::Result r = start.Close();
    EXPECT_DOUBLE_EQ(r.current, 3e-6);
    EXPECT_FALSE(r.gap);
}

} // namespace
} // namespace redox
