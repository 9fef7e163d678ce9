/*
 * Runs a technique other than the sweep through MeasurementRun on the simulated bench, to show the
 * run takes its potentials, point sampling and x quantity from the technique it is given.
 * TwoStepHold supplies a plan, a Steps program that holds one potential for five points and then
 * another, and a Last sampler that keeps each point's final reading. DrawnPoints records what the
 * run draws and the potential panel's text. With the bench's 10 kohm resistor, the test checks
 * that each point's x is its time and that its current is the held potential over the resistance.
 */
#include "simulated_bench.h"

#include "common/NumberText.h"
#include "technique/Technique.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace redox
{
namespace
{

// A technique the program does not offer: the potential held at one value
// for a number of points and then at another, each point's current the last
// reading of its time (as a pulse technique samples the end of a pulse),
// plotted against time.
class TwoStepHold final : public Technique
{
  public:
    static constexpr int PointsPerStep = 5;
    static constexpr double First = 0.2, Second = -0.1; // V
    static constexpr double Period = 0.02;              // s

    QString Key() const override { return QStringLiteral("hold"); }
    QString Name() const override { return QStringLiteral("Two-step hold"); }
    std::span<const TechniqueField> Fields() const override { return {}; }
    RunPlan Plan(const SweepParameters &, const SweepLimits &, bool) const override
    {
        RunPlan plan;
        plan.plannedPoints = 2 * PointsPerStep + 1;
        plan.period = Period;
        return plan;
    }
    std::unique_ptr<PotentialProgram> Program(const SweepParameters &, const SweepLimits &,
                                              bool) const override
    {
        return std::make_unique<Steps>();
    }
    std::unique_ptr<PointSampler> Sampler() const override { return std::make_unique<Last>(); }
    XAxis X() const override { return XAxis{XQuantity::Time, "Time", "s"}; }
    void PotentialTexts(const Experiment &, LimitTexts &texts) const override
    {
        // The texts are in mV, matching First and Second: 0.2 V is "200" and -0.1 V is "-100".
        texts.PotStart = texts.PotMax = QStringLiteral("200");
        texts.PotEnd = texts.PotMin = QStringLiteral("-100");
    }
    void NumberCycles(DataSet &data) const override
    {
        // Both holds are numbered as cycle 1; the legs differ but no cycle is counted.
        std::fill(data.PointCycles.begin(), data.PointCycles.end(), std::uint8_t(1));
    }

  private:
    class Steps final : public PotentialProgram
    {
      public:
        // point_ 0 to 4 hold First and 5 to 9 hold Second.
        double Potential() const override { return point_ < PointsPerStep ? First : Second; }
        // The increment comes first, so after the tenth point point_ reaches 10 and Advance
        // returns false; the test sees exactly ten points drawn.
        bool Advance() override { return ++point_ < 2 * PointsPerStep; }
        void TurnAfterThisPoint() override {}
        void Edit(const RunEdits &) override {}
        LegState Leg() const override
        {
            LegState leg;
            // Each hold is its own leg, numbered 1 and 2, and the potential does not move within
            // it, so from and to are equal.
            leg.number = point_ < PointsPerStep ? 1 : 2;
            leg.from = leg.to = Potential();
            return leg;
        }

      private:
        int point_ = 0;
    };
    class Last final : public PointSampler
    {
      public:
        // Begin clears the sample to zero with its flag set; each Add overwrites it, so Close
        // returns the last reading of the point's time with the flag cleared.
        void Begin(double, double) override { sample_ = {0, true}; }
        void Add(double, double current) override { sample_ = {current, false}; }
        void EndAt(double) override {}
        PointSample Close() const override { return sample_; }

      private:
        PointSample sample_;
    };
};

class DrawnPoints final : public RunListener
{
  public:
    std::vector<std::pair<double, double>> drawn;
    QString potentialPanel;
    bool stopped = false;
    void SetPanel(Panel panel, const QString &text) override
    {
        // Only Panel7 is kept; the test reads it as the applied potential.
        if (panel == Panel7)
            potentialPanel = text;
    }
    void DrawPoint(double x, double current) override { drawn.emplace_back(x, current); }
    void RunStopped(bool) override { stopped = true; }
    QString PrePotText() const override { return QStringLiteral("0"); }
    QString CurrentUnitText() const override { return QStringLiteral("uA"); }
    bool StopOnChecked() const override { return false; }
};

// The run knows nothing of sweeps: another technique's program, sampling and
// x quantity go through it on the simulated boards unchanged.
TEST(TechniqueSeam, AnotherTechniqueRunsThroughTheRunOnTheSimulatedBoards)
{
    test::SimulatedBench bench(0);
    ASSERT_TRUE(bench.instrument.DeviceTest());
    const TwoStepHold hold;
    DrawnPoints listener;
    // Passing hold as the last argument makes the run use this technique rather than the sweep.
    MeasurementRun run(bench.data, bench.sweep, bench.limits, bench.device, bench.clock, listener,
                       hold);
    // An empty string back from Start means the run accepted its plan and began.
    ASSERT_EQ(run.Start(false, 3, QStringLiteral("16.12.2026 05:00:00")), QString());
    for (int i = 0; i < 100 && run.Running(); ++i)
        run.Tick();
    ASSERT_FALSE(run.Running());
    EXPECT_TRUE(run.Completed());
    EXPECT_TRUE(listener.stopped);

    // 10 kohm: +20 uA while held at +200 mV, -10 uA at -100 mV.
    constexpr int n = 2 * TwoStepHold::PointsPerStep;
    ASSERT_EQ(listener.drawn.size(), std::size_t(n));
    EXPECT_EQ(bench.data.PointCount, n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const double expected = i < TwoStepHold::PointsPerStep ? 20e-6 : -10e-6;
        const DataPoint &point = bench.data.Points[std::size_t(i)];
        // The x stored in Potential is the point's time: point 3 is at 3 × 0.02 = 0.06 s.
        EXPECT_DOUBLE_EQ(point.Potential, i * TwoStepHold::Period);
        EXPECT_NEAR(point.Current, expected, 0.5e-6);
        EXPECT_EQ(listener.drawn[std::size_t(i)].first, point.Potential);
    }
    // The panel shows the potential applied, not the time.
    EXPECT_EQ(listener.potentialPanel,
              FixedText(TwoStepHold::Second * 1000, bench.limits.PotentialDigits) + " mV");
}

} // namespace
} // namespace redox
