#include "TechniqueTexts.h"
#include "measurement/Experiment.h"
#include "technique/Techniques.h"

#include <gtest/gtest.h>

#include <vector>

namespace redox
{
namespace
{

const Technique &Lsv()
{
    return *TechniqueByKey(u"lsv");
}

std::vector<double> PotentialsOf(PotentialProgram &program)
{
    std::vector<double> mV;
    do
        mV.push_back(program.Potential() * 1000);
    while (program.Advance());
    return mV;
}

// One leg from the start to the end potential, up or down, the last step
// shortened onto the end; the period is the step over the speed, and the
// store has a slot beyond the last point, as a sweep's has.
TEST(LsvTechnique, PlanGivesEveryPotentialOfTheLeg)
{
    struct Case {
        const char *name;
        std::vector<QString> texts;
        std::vector<double> mV;
        double period; // s
    };
    const Case cases[] = {
        {"up", {"0", "50", "100", "10"}, {0, 10, 20, 30, 40, 50}, 0.1},
        {"down", {"30", "-20", "50", "10"}, {30, 20, 10, 0, -10, -20}, 0.2},
        {"end off the grid", {"0", "25", "100", "10"}, {0, 10, 25}, 0.1},
        {"a step larger than the leg", {"100", "104", "1000", "10"}, {100, 104}, 0.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Experiment e;
        test::SetTechniqueTexts(e, Lsv(), c.texts);
        const RunPlan plan = Lsv().Plan(e.Sweep(), e.Limits(), false);
        ASSERT_TRUE(plan.problem.isEmpty()) << plan.problem.toStdString();
        EXPECT_EQ(plan.plannedPoints, int(c.mV.size()) + 1);
        EXPECT_DOUBLE_EQ(plan.period, c.period);
        EXPECT_EQ(plan.holdSeconds, 0);
        const auto program = Lsv().Program(e.Sweep(), e.Limits(), false);
        const std::vector<double> mV = PotentialsOf(*program);
        ASSERT_EQ(mV.size(), c.mV.size());
        for (std::size_t i = 0; i < mV.size(); ++i)
            EXPECT_NEAR(mV[i], c.mV[i], 1e-9) << "point " << i;
        // The limits the instrument's range and the graph take span the leg.
        EXPECT_DOUBLE_EQ(e.Limits().MinPotential, std::min(c.mV.front(), c.mV.back()) / 1000);
        EXPECT_DOUBLE_EQ(e.Limits().MaxPotential, std::max(c.mV.front(), c.mV.back()) / 1000);
        EXPECT_EQ(Lsv().X().quantity, XQuantity::Potential);
    }
}

// A run that cannot be made is refused before it starts, saying what to
// change; a text that is not a number keeps the number before it.
TEST(LsvTechnique, RefusesWhatNoRunCanDoAndSaysWhy)
{
    struct Case {
        const char *name;
        std::vector<QString> texts;
        const char *problem;
    };
    const Case cases[] = {
        {"no leg", {"200", "200", "100", "1"},
         "Enter different start and end potentials: the sweep has no points between them."},
        {"too many points", {"0", "100000", "100", "0.001"},
         "The sweep needs 100000002 points (1.7 GB of memory), more than the 10000000 one run "
         "can hold: enter a larger potential step."},
        {"faster than the timer", {"0", "100", "1000000", "1"},
         "The measurement period of 0.001 ms is shorter than the 0.01 ms the instrument's timer "
         "counts: enter a lower sweep speed or a larger potential step."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Experiment e;
        test::SetTechniqueTexts(e, Lsv(), c.texts);
        EXPECT_EQ(Lsv().Plan(e.Sweep(), e.Limits(), false).problem, QString::fromUtf8(c.problem));
    }

    Experiment e;
    test::SetTechniqueTexts(e, Lsv(), {"-100", "500", "100", "1"});
    const TechniqueField &end = Lsv().Fields()[1];
    e.SetFieldText(end, QStringLiteral("5OO"));
    EXPECT_EQ(e.FieldText(end), QStringLiteral("5OO"));
    EXPECT_EQ(e.FieldNotice(end), QStringLiteral("\"5OO\" is not a number: the value before it is kept."));
    // The instrument's range follows the potential the run applies.
    e.TakeLimits();
    EXPECT_DOUBLE_EQ(e.Limits().EndPotential, 0.5);
    const auto program = Lsv().Program(e.Sweep(), e.Limits(), false);
    EXPECT_NEAR(PotentialsOf(*program).back(), 500, 1e-9);
}

// Switching the technique keeps each technique's texts: cyclic voltammetry
// comes back with its speed and period as they were.
TEST(LsvTechnique, SwitchingKeepsEachTechniquesTexts)
{
    Experiment e;
    e.SetText(MethodField::SweepEdit, QStringLiteral("50"));
    e.SetText(MethodField::PotStepEdit, QStringLiteral("2"));
    const SweepParameters cv = e.Sweep();
    test::SetTechniqueTexts(e, Lsv(), {"0", "600", "200", "5"});
    EXPECT_DOUBLE_EQ(e.Sweep().SweepSpeed, 0.2);
    EXPECT_DOUBLE_EQ(e.Sweep().MeasPeriod, 0.025);
    e.SetTechnique(CyclicVoltammetry());
    EXPECT_DOUBLE_EQ(e.Sweep().SweepSpeed, cv.SweepSpeed);
    EXPECT_DOUBLE_EQ(e.Sweep().PotStep, cv.PotStep);
    EXPECT_DOUBLE_EQ(e.Sweep().MeasPeriod, cv.MeasPeriod);
    EXPECT_EQ(e.Text(MethodField::SweepEdit), QStringLiteral("50"));
    e.SetTechnique(Lsv());
    EXPECT_EQ(e.FieldText(Lsv().Fields()[2]), QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(e.Sweep().MeasPeriod, 0.025);
}

} // namespace
} // namespace redox
