#include "TechniqueTexts.h"
#include "measurement/Experiment.h"
#include "technique/Techniques.h"
#include "technique/ca/CaCharge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redox
{
namespace
{

const Technique &Ca()
{
    return *TechniqueByKey(u"ca");
}

// The rest is the hold before the first point; the start point and every
// sampling interval of each step that lasts hold its potential, and the
// store has a slot beyond the last point.
TEST(CaTechnique, PlanGivesThePotentialOfEveryInterval)
{
    struct Case {
        const char *name;
        std::vector<QString> texts;
        std::vector<double> mV; // every point's potential, the start point first
        double restMv, restS, period;
        double minMv, maxMv;
    };
    const Case cases[] = {
        {"one step", {"0", "2", "500", "0.05", "0", "0", "0", "0", "10"},
         {500, 500, 500, 500, 500, 500}, 0, 2, 0.01, 0, 500},
        {"double step back", {"-50", "0", "300", "0.02", "-50", "0.03", "0", "0", "10"},
         {300, 300, 300, -50, -50, -50}, -50, 0, 0.01, -50, 300},
        {"a step left out between two", {"0", "1", "-200", "0.1", "700", "0", "100", "0.15", "50"},
         {-200, -200, -200, 100, 100, 100}, 0, 1, 0.05, -200, 100},
        {"a step cut to whole intervals", {"0", "0", "400", "0.035", "0", "0", "0", "0", "10"},
         {400, 400, 400, 400}, 0, 0, 0.01, 0, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Experiment e;
        test::SetTechniqueTexts(e, Ca(), c.texts);
        const RunPlan plan = Ca().Plan(e.Sweep(), e.Limits(), false);
        ASSERT_TRUE(plan.problem.isEmpty()) << plan.problem.toStdString();
        EXPECT_EQ(plan.plannedPoints, int(c.mV.size()) + 1);
        EXPECT_DOUBLE_EQ(plan.period, c.period);
        EXPECT_DOUBLE_EQ(plan.holdPotential, c.restMv / 1000);
        EXPECT_DOUBLE_EQ(plan.holdSeconds, c.restS);
        const auto program = Ca().Program(e.Sweep(), e.Limits(), false);
        std::vector<double> mV;
        do
            mV.push_back(program->Potential() * 1000);
        while (program->Advance());
        ASSERT_EQ(mV.size(), c.mV.size());
        for (std::size_t i = 0; i < mV.size(); ++i)
            EXPECT_NEAR(mV[i], c.mV[i], 1e-9) << "point " << i;
        // The instrument's potential range covers the rest and the steps.
        EXPECT_DOUBLE_EQ(e.Limits().MinPotential, c.minMv / 1000);
        EXPECT_DOUBLE_EQ(e.Limits().MaxPotential, c.maxMv / 1000);
    }
    EXPECT_EQ(Ca().X().quantity, XQuantity::Time);
}

TEST(CaTechnique, RefusesWhatNoRunCanDoAndSaysWhy)
{
    struct Case {
        const char *name;
        std::vector<QString> texts;
        const char *problem;
    };
    const Case cases[] = {
        {"faster than the timer", {"0", "0", "500", "1", "0", "0", "0", "0", "0.005"},
         "The sampling interval of 0.005 ms is shorter than the 0.01 ms the instrument's timer "
         "counts: enter a longer sampling interval."},
        {"no interval", {"0", "0", "500", "1", "0", "0", "0", "0", "0"},
         "Enter a sampling interval greater than 0 ms."},
        {"more points than a run holds", {"0", "0", "500", "60000", "0", "0", "0", "0", "1"},
         "The steps need 60000002 points (1.0 GB of memory), more than the 10000000 one run can "
         "hold: enter a longer sampling interval or shorter steps."},
        {"no first step", {"0", "0", "500", "0", "500", "1", "0", "0", "10"},
         "Enter a duration greater than 0 s for step 1."},
        {"a step shorter than an interval", {"0", "0", "500", "1", "0", "0.004", "0", "0", "10"},
         "Step 2 is shorter than the sampling interval: enter a longer step or a shorter "
         "sampling interval."},
        {"a negative rest", {"0", "-1", "500", "1", "0", "0", "0", "0", "10"},
         "Enter a rest time of 0 s or more."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Experiment e;
        test::SetTechniqueTexts(e, Ca(), c.texts);
        EXPECT_EQ(Ca().Plan(e.Sweep(), e.Limits(), false).problem, QString::fromUtf8(c.problem));
    }
}

// The point stands for the current at its time: the readings of the last
// tenth of its interval, not the mean over all of it, which a current
// falling after a step would put well above the value at that time.
TEST(CaTechnique, SamplerTakesTheEndOfTheInterval)
{
    const auto sampler = Ca().Sampler();
    sampler->Begin(1.0, 2.0);
    for (double t = 1.0; t <= 2.0001; t += 0.01)
        sampler->Add(t, 1 / std::sqrt(t));
    const PointSample end = sampler->Close();
    EXPECT_FALSE(end.gap);
    EXPECT_NEAR(end.current, 1 / std::sqrt(1.95), 0.002);

    // One late reading past the end is still the point's.
    sampler->Begin(0, 0.1);
    sampler->Add(0.2, 7);
    EXPECT_EQ(sampler->Close().current, 7);
    sampler->Begin(0, 0.1);
    EXPECT_TRUE(sampler->Close().gap);
}

// Chronocoulometry: a diffusion-limited current c/sqrt(t) has passed the
// charge 2 c sqrt(t); a constant current i t after the first interval.
TEST(CaTechnique, ChargeIsTheIntegralOfTheCurrentFromTheStep)
{
    constexpr double dt = 0.01, c = 2e-5;
    std::vector<DataPoint> cottrell(1001), constant(1001);
    for (std::size_t k = 0; k < cottrell.size(); ++k) {
        const double t = double(k) * dt;
        cottrell[k] = {t, k == 0 ? 1.0 : c / std::sqrt(t)};
        constant[k] = {t, 3e-6};
    }
    const std::vector<double> q = CaCharge(cottrell, 1001);
    ASSERT_EQ(q.size(), 1001u);
    EXPECT_EQ(q[0], 0);
    for (std::size_t k : {1u, 100u, 1000u})
        EXPECT_NEAR(q[k], 2 * c * std::sqrt(double(k) * dt), 0.01 * q[k]) << k;
    const std::vector<double> flat = CaCharge(constant, 1001);
    EXPECT_NEAR(flat[1000] - flat[1], 3e-6 * 9.99, 1e-15);
    // Slots the store lacks add nothing.
    EXPECT_EQ(CaCharge(std::span(constant).first(3), 5).back(), CaCharge(constant, 3).back());
    EXPECT_EQ(ChargeUnitOf(QStringLiteral("uA")), QStringLiteral("uC"));
}

} // namespace
} // namespace redox
