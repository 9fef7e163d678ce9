#include "flags/PointFlags.h"
#include "measurement/MeasurementRun.h"
#include "measurement/SweepLimits.h"
#include "technique/TechniqueTexts.h"
#include "technique/Techniques.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace redox;

namespace {

// An instrument whose timer advances by a fixed time per call, and whose
// current tells which potential is applied, so tests can follow the sweep.
class FakeDevice final : public RunDevice
{
public:
    double secondsPerCall = 50e-6;
    double now = 0;
    bool timerRunning = false;
    double applied = 0;
    // Every potential set after the start, with the timer's time then.
    std::vector<std::pair<double, double>> sets;
    int offCalls = 0;
    std::vector<double> onPotentials;
    // Once the timer reaches stallAt, it jumps by stallFor: the PC was away.
    double stallAt = -1;
    double stallFor = 0;

    void PotentiostatOn(std::uint8_t, double, double, double potential) override
    {
        onPotentials.push_back(potential);
        applied = potential;
    }
    void PotentiostatOff() override { ++offCalls; }
    void PotentiostatSetPotential(double potential) override
    {
        applied = potential;
        sets.emplace_back(now, potential);
    }
    double PotentiostatGetCurrent() override
    {
        advance();
        return applied * 1e-6;
    }
    void TimerReset() override { now = 0; }
    void TimerStart() override { timerRunning = true; }
    void TimerStop() override { timerRunning = false; }
    double GetTime() override
    {
        advance();
        return now;
    }

private:
    void advance()
    {
        if (!timerRunning)
            return;
        now += secondsPerCall;
        if (stallAt >= 0 && now >= stallAt) {
            now += stallFor;
            stallAt = -1;
        }
    }
};

class Listener final : public RunListener
{
public:
    std::vector<std::pair<double, double>> drawn;
    QString panels[6];
    int stops = 0;
    bool tooFast = false;
    bool stopOn = false;

    void SetPanel(Panel panel, const QString &text) override { panels[panel] = text; }
    void DrawPoint(double e, double i) override { drawn.emplace_back(e, i); }
    void RunStopped(bool fast) override
    {
        ++stops;
        tooFast = fast;
    }
    QString PrePotText() const override { return QStringLiteral("-250"); }
    QString CurrentUnitText() const override { return QStringLiteral("uA"); }
    bool StopOnChecked() const override { return stopOn; }
};

struct Sweep {
    double start = 0, end = 0, min = -0.1, max = 1.0; // V
    double speed = 0.1, step = 0.001;                 // V/s, V
    int cycles = 1;
    double preTime = 0;
};

struct Rig {
    DataSet data;
    SweepParameters sweep;
    SweepLimits limits;
    FakeDevice device;
    ManualClock clock;
    Listener listener;
    MeasurementRun run{data, sweep, limits, device, clock, listener};

    explicit Rig(const Sweep &s)
    {
        limits.StartPotential = s.start;
        limits.EndPotential = s.end;
        limits.MinPotential = s.min;
        limits.MaxPotential = s.max;
        limits.CurrentUnitFactor = 1e-6;
        limits.CurrentDigits = 1;
        limits.PotentialDigits = 1;
        limits.MaxAbsCurrent = 100e-6;
        limits.MaxAbsPotential = std::max(std::fabs(s.min), std::fabs(s.max));
        sweep.SweepSpeed = s.speed;
        sweep.PotStep = s.step;
        sweep.MeasPeriod = std::fabs(s.step / s.speed);
        sweep.Cycles = s.cycles;
        sweep.PreTime = s.preTime;
    }

    // Ticks until the run stops; the PC clock follows the instrument's time.
    int runToEnd(bool startMax = false)
    {
        run.Start(startMax, 2, QStringLiteral("15.12.2026 06:00:00"));
        int ticks = 0;
        while (run.Running() && ticks < 100000) {
            run.Tick();
            clock.advance(110);
            ++ticks;
        }
        return ticks;
    }
};

double mV(const DataSet &d, int i) { return d.Points[static_cast<size_t>(i)].Potential * 1000; }

} // namespace

TEST(MeasurementRun, DefaultSweepMatchesWorkedExample)
{
    Rig rig{Sweep{}};
    rig.runToEnd();
    EXPECT_EQ(rig.data.PlannedPoints, 3300);
    EXPECT_EQ(rig.data.PointCount, 2201);
    EXPECT_EQ(rig.data.RunState, rsIdle);
    // Leg 1 ends on the lower vertex: 101 points, the start among them.
    const std::vector<std::pair<int, double>> expected = {
        {0, 0}, {100, -100}, {101, -99}, {1200, 1000}, {1201, 999}, {2200, 0}};
    for (auto [index, potential] : expected)
        EXPECT_NEAR(mV(rig.data, index), potential, 1e-6) << "point " << index;
    EXPECT_EQ(rig.listener.stops, 1);
    EXPECT_FALSE(rig.listener.tooFast);
    EXPECT_EQ(rig.device.offCalls, 1);
    EXPECT_EQ(rig.listener.drawn.size(), 2201u);
    // Each point is the mean of the readings taken at its own potential.
    EXPECT_NEAR(rig.data.Points[1200].Current, 1000e-9, 1e-12);
}

TEST(MeasurementRun, StartMaxRisesFirstAndTurnsAtEveryVertex)
{
    Rig rig{Sweep{}};
    rig.run.Start(true, 2, {});
    EXPECT_GT(rig.sweep.PotStep, 0);
    EXPECT_EQ(rig.run.LegSteps(), 1001) << "the start point and 1000 steps";
    while (rig.run.Running())
        rig.run.Tick();
    // Leg 1 up to 1000 mV, leg 2 down to -100 mV, leg 3 back to 0 mV.
    EXPECT_NEAR(mV(rig.data, 1000), 1000, 1e-6);
    EXPECT_NEAR(mV(rig.data, 1001), 999, 1e-6);
    EXPECT_NEAR(mV(rig.data, 2100), -100, 1e-6);
    EXPECT_NEAR(mV(rig.data, rig.data.PointCount - 1), 0, 1e-6);
}

TEST(MeasurementRun, ThreeCyclesRunSevenLegs)
{
    Sweep s;
    s.cycles = 3;
    Rig rig{s};
    rig.runToEnd();
    EXPECT_EQ(rig.data.PointCount, 101 + 5 * 1100 + 1000);
    EXPECT_NEAR(mV(rig.data, rig.data.PointCount - 1), 0, 1e-6);
}

TEST(MeasurementRun, PreelectrolysisCountsDownThenMeasuresFromStart)
{
    Sweep s;
    s.preTime = 2;
    Rig rig{s};
    rig.run.Start(false, 2, {});
    EXPECT_EQ(rig.data.RunState, rsPreelectrolysis);
    EXPECT_EQ(rig.listener.panels[RunListener::Panel5], "Preelectrolysis");
    rig.clock.advance(500);
    rig.run.Tick();
    EXPECT_EQ(rig.listener.panels[RunListener::Panel6], "1.5 s");
    EXPECT_EQ(rig.listener.panels[RunListener::Panel7], "-250 mV");
    EXPECT_EQ(rig.data.RunState, rsPreelectrolysis);
    rig.clock.advance(1500);
    rig.run.Tick();
    EXPECT_EQ(rig.data.RunState, rsMeasuring);
    EXPECT_EQ(rig.listener.panels[RunListener::Panel5], "Measuring");
    EXPECT_GT(rig.data.PointCount, 0);
    EXPECT_NEAR(mV(rig.data, 0), 0, 1e-9);
}

TEST(MeasurementRun, ArrowKeyTurnsAfterTheNextPoint)
{
    Rig rig{Sweep{}};
    rig.run.Start(false, 2, {});
    while (rig.run.LegNumber() < 2)
        rig.run.Tick();
    rig.run.Tick();
    const int before = rig.run.LegNumber();
    rig.run.TurnAfterNextPoint();
    rig.run.Tick();
    EXPECT_EQ(rig.run.LegNumber(), before + 1);
    // Leg 3 is the last. Its direction comes from the vertex it leaves (the
    // maximum) and its length from the potential reached, as on the old
    // instrument: from below the end potential it runs that far further down.
    EXPECT_LT(rig.sweep.PotStep, 0);
    // The tick goes on measuring after the turn: LegStep points of leg 3 are done.
    const int turnIndex = rig.data.PointCount - 1 - rig.run.LegStep();
    const double reached = mV(rig.data, turnIndex);
    ASSERT_LT(reached, 0);
    const int lastLegSteps = rig.run.LegSteps();
    EXPECT_EQ(lastLegSteps, static_cast<int>(std::lround(-reached)));
    while (rig.run.Running())
        rig.run.Tick();
    EXPECT_EQ(rig.data.PointCount - 1, turnIndex + lastLegSteps);
    EXPECT_NEAR(mV(rig.data, rig.data.PointCount - 1), 2 * reached, 1e-6);
}

TEST(MeasurementRun, LegsWithoutStepsTurnAtOnceAndTheRunEnds)
{
    // Start on the lower vertex with "Start-Min", end on the upper vertex.
    Sweep s;
    s.start = -0.1;
    s.end = 1.0;
    Rig rig{s};
    rig.runToEnd();
    EXPECT_EQ(rig.data.RunState, rsIdle);
    EXPECT_LT(rig.data.PointCount, rig.data.PlannedPoints);
    EXPECT_NEAR(mV(rig.data, 0), -100, 1e-9);
    EXPECT_NEAR(mV(rig.data, rig.data.PointCount - 1), 1000, 1e-6);
}

TEST(MeasurementRun, SlowReadingsReportSweepSpeedTooFast)
{
    Rig rig{Sweep{}};
    rig.device.secondsPerCall = 0.02; // one reading takes longer than a 10 ms step
    rig.run.Start(false, 2, {});
    rig.run.Tick();
    rig.run.Tick();
    rig.run.Stop();
    EXPECT_TRUE(rig.listener.tooFast);
}

TEST(MeasurementRun, StopOnKeepsThePotentiostatOn)
{
    Rig rig{Sweep{}};
    rig.listener.stopOn = true;
    rig.runToEnd();
    EXPECT_EQ(rig.device.offCalls, 0);
}

TEST(MeasurementRun, RefusesParametersWithoutPoints)
{
    struct Case {
        Sweep sweep;
        bool ok;
    };
    Sweep noSpan;
    noSpan.min = noSpan.max = 0.5;
    Sweep noSpeed;
    noSpeed.speed = 0;
    Sweep noStep;
    noStep.step = 0;
    for (const Case &c : {Case{Sweep{}, true}, Case{noSpan, false}, Case{noSpeed, false},
                          Case{noStep, false}}) {
        Rig rig{c.sweep};
        EXPECT_EQ(rig.run.CheckParameters(false).isEmpty(), c.ok);
    }
}

TEST(MeasurementRun, EveryLegEndsOnItsTarget)
{
    struct Case {
        const char *name;
        Sweep sweep;
        bool startMax;
    };
    auto sweep = [](double start, double end, double step, int cycles) {
        Sweep s;
        s.start = start;
        s.end = end;
        s.step = step;
        s.speed = 1.0;
        s.cycles = cycles;
        return s;
    };
    const std::vector<Case> cases = {
        {"start on Min toward Min", sweep(-0.1, 0, 0.005, 1), false},
        {"start on Max toward Max", sweep(1.0, 0, 0.005, 1), true},
        {"start on Max toward Min", sweep(1.0, 0, 0.005, 1), false},
        {"start on Min toward Max", sweep(-0.1, 0.2, 0.005, 2), true},
        {"start in between", sweep(0, 0, 0.001, 1), false},
        {"step not dividing the span", sweep(0.05, 0.02, 0.003, 2), false},
        {"end closer than half a step", sweep(0, 0.9996, 0.001, 1), true},
        {"end on the vertex the last leg leaves", sweep(0.3, 1.0, 0.004, 2), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig{c.sweep};
        rig.run.Start(c.startMax, 2, {});
        while (rig.run.Running())
            rig.run.Tick();
        const double v1 = c.startMax ? c.sweep.max : c.sweep.min;
        const double v2 = c.startMax ? c.sweep.min : c.sweep.max;
        std::vector<double> targets;
        for (int leg = 1; leg <= 2 * c.sweep.cycles; ++leg)
            targets.push_back(leg % 2 ? v1 : v2);
        targets.push_back(c.sweep.end);

        // Each target is reached exactly, in order, by a monotonic walk of
        // steps no longer than one and a half steps.
        ASSERT_GT(rig.data.PointCount, 0);
        const auto count = static_cast<size_t>(rig.data.PointCount);
        size_t at = 0;
        double from = c.sweep.start;
        for (double target : targets) {
            size_t reached = at;
            while (reached < count && rig.data.Points[reached].Potential != target)
                ++reached;
            ASSERT_LT(reached, count) << "target " << target * 1000 << " mV never applied";
            for (size_t i = at; i <= reached; ++i) {
                const double e = rig.data.Points[i].Potential;
                EXPECT_GE(e, std::min(from, target) - 1e-12) << "point " << i;
                EXPECT_LE(e, std::max(from, target) + 1e-12) << "point " << i;
            }
            at = reached;
            from = target;
        }
        EXPECT_EQ(at, count - 1) << "the run ends on the end potential";
        for (size_t i = 1; i < count; ++i)
            EXPECT_LE(std::fabs(rig.data.Points[i].Potential - rig.data.Points[i - 1].Potential),
                      1.5 * c.sweep.step + 1e-12)
                << "point " << i;
    }
}

TEST(MeasurementRun, HostileParametersAreRefusedOrRunWithinThePointStore)
{
    constexpr double maxDouble = std::numeric_limits<double>::max();
    struct Case {
        const char *name;
        Sweep sweep;
        const char *refusal; // part of the message; nullptr: the run goes ahead
    };
    auto with = [](auto change) {
        Sweep s;
        change(s);
        return s;
    };
    const std::vector<Case> cases = {
        {"half a point in one cycle",
         with([](Sweep &s) { s.min = 0, s.max = 0.001, s.step = 0.006; }), "potential step"},
        {"half a point in two cycles",
         with([](Sweep &s) { s.min = 0, s.max = 0.001, s.step = 0.01, s.cycles = 2; }),
         "potential step"},
        {"one and a half points",
         with([](Sweep &s) { s.min = 0, s.max = 0.001, s.step = 0.002, s.speed = 0.2; }), nullptr},
        {"equal limits", with([](Sweep &s) { s.min = s.max = 0.5; }), "Min and Max"},
        {"half a million cycles", with([](Sweep &s) { s.cycles = 500000; }),
         "1100001100 points (18.7 GB"},
        {"a step of 0.00001 mV", with([](Sweep &s) { s.step = 1e-8, s.speed = 1e-5; }), "points"},
        {"subnormal speed", with([](Sweep &s) { s.speed = 1e-323; }), "too long"},
        {"subnormal step", with([](Sweep &s) { s.step = 1e-323; }), "points"},
        {"largest speed", with([](Sweep &s) { s.speed = maxDouble / 1000; }), "shorter"},
        {"largest step", with([](Sweep &s) { s.step = maxDouble / 1000; }), "potential step"},
        {"tiny speed with a huge step", with([](Sweep &s) { s.speed = 1e-12, s.step = 1e297; }),
         "too long"},
        {"start far outside the vertices", with([](Sweep &s) { s.start = 5.0; }), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig{c.sweep};
        // What the edits keep when the pair has no finite period.
        if (!std::isfinite(rig.sweep.MeasPeriod))
            rig.sweep.MeasPeriod = 0.01;
        const QString refused = rig.run.Start(false, 2, {});
        if (c.refusal) {
            EXPECT_TRUE(refused.contains(QLatin1String(c.refusal))) << refused.toStdString();
            EXPECT_FALSE(rig.run.Running());
            EXPECT_TRUE(rig.data.Points.empty()) << "no store for a refused run";
            continue;
        }
        ASSERT_TRUE(refused.isEmpty()) << refused.toStdString();
        for (int ticks = 0; rig.run.Running() && ticks < 100000; ++ticks)
            rig.run.Tick();
        ASSERT_GT(rig.data.PointCount, 0);
        ASSERT_LE(rig.data.PointCount, rig.data.PlannedPoints);
        EXPECT_EQ(mV(rig.data, rig.data.PointCount - 1), c.sweep.end * 1000)
            << "the last leg is not cut short by the store";
    }
}

// A hole in the readings of one step (the PC busy elsewhere) that still lets
// the next step come in time left the plain mean of the rest unflagged; the
// point now tells that its current stands for only part of its step.
TEST(MeasurementRun, AHoleInAStepsReadingsFlagsThatPointAlone)
{
    const struct {
        const char *what;
        double stallAt, stallFor; // s
        int point;                // the point whose step holds the hole
        std::uint8_t flags;
    } cases[] = {
        {"4 ms in the middle of a 10 ms step", 0.5042, 0.004, 51, pfGap},
        {"1 ms in the middle", 0.5042, 0.001, 51, 0},
        // The next step comes 1.5 ms late, within the late tolerance: the
        // hole is in the step it ended late, and the step after it, though
        // shorter, is read from its start.
        {"across the step's end", 0.5080, 0.0035, 51, pfGap},
    };
    for (const auto &c : cases) {
        Rig rig{Sweep{}};
        rig.device.stallAt = c.stallAt;
        rig.device.stallFor = c.stallFor;
        rig.runToEnd();
        ASSERT_GT(rig.data.PointCount, 100) << c.what;
        for (int i = 0; i < rig.data.PointCount; ++i) {
            const std::uint8_t expected = i == c.point ? c.flags : 0;
            EXPECT_EQ(rig.data.PointFlags[std::size_t(i)], expected) << c.what << ", point " << i;
        }
    }
}

// The readings of a step may bunch anywhere in it; each stands for its share
// of the step, so a current that is constant over the step is its point's
// current exactly, and the arrow key and the leg turns work as before.
TEST(MeasurementRun, ConstantCurrentsAverageExactlyHoweverTheReadingsFall)
{
    Rig rig{Sweep{}};
    rig.device.secondsPerCall = 0.00013; // a reading every 0.26 ms, unevenly against 10 ms
    rig.runToEnd();
    ASSERT_GT(rig.data.PointCount, 2000);
    for (int i = 0; i < rig.data.PointCount; ++i) {
        const DataPoint &p = rig.data.Points[std::size_t(i)];
        ASSERT_NEAR(p.Current, p.Potential * 1e-6, 1e-18) << "point " << i;
        ASSERT_EQ(rig.data.PointFlags[std::size_t(i)], 0) << "point " << i;
    }
}

// The slot after the last point is written as a data file's spare last line.
// A store used before holds an earlier measurement's points there; however
// the run ends, that slot must hold this run's last point, not one of those.
TEST(MeasurementRun, TheSpareSlotHoldsTheLastPointOfThisRunNeverAnEarlierOne)
{
    const struct {
        const char *what;
        int stopAfterTicks; // 0: the run ends by itself
    } cases[] = {{"a run that ends by itself", 0}, {"a run stopped by hand", 3}};
    for (const auto &c : cases) {
        Rig rig{Sweep{}};
        rig.runToEnd();
        ASSERT_GT(rig.data.PointCount, 1000) << c.what;
        // Marks that no run writes: any left in the spare slot is stale.
        for (DataPoint &point : rig.data.Points)
            point = DataPoint{0.799, 6.3125e-6};

        rig.limits.MinPotential = 0;
        rig.limits.MaxPotential = 0.05;
        rig.run.Start(false, 2, QStringLiteral("15.12.2026 07:00:00"));
        for (int tick = 0; rig.run.Running() && tick < 100000; ++tick) {
            if (tick == c.stopAfterTicks && c.stopAfterTicks > 0)
                rig.run.Stop();
            else
                rig.run.Tick();
            rig.clock.advance(110);
        }
        const auto last = std::size_t(rig.data.PointCount);
        ASSERT_GT(last, 1u) << c.what;
        ASSERT_LT(last, rig.data.Points.size()) << c.what;
        EXPECT_NE(rig.data.Points[last - 1].Potential, 0.799) << c.what;
        EXPECT_EQ(rig.data.Points[last].Potential, rig.data.Points[last - 1].Potential) << c.what;
        EXPECT_EQ(rig.data.Points[last].Current, rig.data.Points[last - 1].Current) << c.what;
    }
}

namespace {

// A differential pulse run on the fake instrument: 0, 10 and 20 mV bases,
// 50 mV pulses of 5 ms at the end of 20 ms intervals, 2 ms windows.
struct PulseRig {
    Experiment document;
    DataSet data;
    SweepParameters sweep;
    SweepLimits limits;
    FakeDevice device;
    ManualClock clock;
    Listener listener;
    std::unique_ptr<MeasurementRun> run;

    PulseRig()
    {
        const Technique &dpv = *TechniqueByKey(u"dpv");
        test::SetTechniqueTexts(document, dpv, {"0", "20", "10", "50", "5", "20", "2"});
        sweep = document.Sweep();
        limits = document.Limits();
        limits.CurrentUnitFactor = 1e-6;
        limits.MaxAbsCurrent = 100e-6;
        run = std::make_unique<MeasurementRun>(data, sweep, limits, device, clock, listener, dpv);
    }
    void runToEnd()
    {
        ASSERT_TRUE(run->Start(false, 2, QStringLiteral("16.12.2026 09:00:00")).isEmpty());
        for (int ticks = 0; run->Running() && ticks < 1000; ++ticks) {
            run->Tick();
            clock.advance(110);
        }
    }
};

} // namespace

// Each point applies its base and then, when the pulse is due, the pulse;
// its current is the pulse's window less the base's, both kept beside it.
TEST(MeasurementRun, APulsePointAppliesItsPhasesOnTimeAndKeepsBothCurrents)
{
    PulseRig rig;
    rig.runToEnd();
    ASSERT_EQ(rig.data.PointCount, 3);
    ASSERT_EQ(rig.data.PointParts.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
        const double base = 0.01 * i;
        EXPECT_NEAR(rig.data.Points[std::size_t(i)].Potential, base, 1e-12) << i;
        // The fake's current is 1 uA per volt applied.
        EXPECT_NEAR(rig.data.Points[std::size_t(i)].Current, 0.05e-6, 1e-15) << i;
        EXPECT_NEAR(rig.data.PointParts[0][std::size_t(i)], base * 1e-6, 1e-15) << i;
        EXPECT_NEAR(rig.data.PointParts[1][std::size_t(i)], (base + 0.05) * 1e-6, 1e-15) << i;
        EXPECT_EQ(rig.data.PointFlags[std::size_t(i)], 0) << i;
    }
    // The pulses came within a reading of 15 and 35 ms (a reading is two
    // calls of the fake, and the set follows the current's), each after
    // its base.
    std::vector<std::pair<double, double>> pulses;
    for (const auto &[time, potential] : rig.device.sets)
        if (potential > 0.045)
            pulses.emplace_back(time, potential);
    ASSERT_EQ(pulses.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_GE(pulses[std::size_t(k)].first, 0.015 + 0.02 * k);
        EXPECT_LT(pulses[std::size_t(k)].first, 0.015 + 0.02 * k + 3 * rig.device.secondsPerCall);
        EXPECT_NEAR(pulses[std::size_t(k)].second, 0.06 + 0.01 * k, 1e-12);
    }
}

// The flags judge each phase: a pulse that came later than a quarter of its
// width is late, a window the PC was away for is a gap, and the other point
// is unflagged.
TEST(MeasurementRun, APulseComingLateOrAWindowMissedFlagsThatPoint)
{
    const struct {
        const char *what;
        double stallAt, stallFor; // s
        int point;
        std::uint8_t flags;
    } cases[] = {
        {"the first pulse 2.8 ms late", 0.0148, 0.003, 1, pfLate},
        {"the second point's base window missed", 0.0325, 0.003, 2, pfGap},
    };
    for (const auto &c : cases) {
        PulseRig rig;
        rig.device.stallAt = c.stallAt;
        rig.device.stallFor = c.stallFor;
        rig.runToEnd();
        ASSERT_EQ(rig.data.PointCount, 3) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rig.data.PointFlags[std::size_t(i)], i == c.point ? c.flags : 0)
                << c.what << ", point " << i;
    }
}
