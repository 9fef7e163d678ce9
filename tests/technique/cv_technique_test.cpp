#include "measurement/SweepLimits.h"
#include "technique/Techniques.h"

#include <gtest/gtest.h>

#include <vector>

namespace redox
{
namespace
{

struct Walk {
    std::vector<double> mV;     // every point's potential
    std::vector<int> legStarts; // the index of each leg's first point after the first leg
    double lastTarget = 0;      // V, where the last leg went
};

Walk WalkProgram(PotentialProgram &program)
{
    Walk walk;
    int leg = program.Leg().number;
    do {
        if (program.Leg().number != leg) {
            leg = program.Leg().number;
            walk.legStarts.push_back(int(walk.mV.size()));
        }
        walk.mV.push_back(program.Potential() * 1000);
        walk.lastTarget = program.Leg().to;
    } while (program.Advance());
    return walk;
}

// The staircase a run of cyclic voltammetry steps through: each leg ends on
// its vertex (or the end potential) also when the step does not divide the
// way there, a start on a vertex is a first leg of one point, and the
// preelectrolysis leaves the staircase alone.
TEST(CvTechnique, PlanGivesEveryPotentialAndTurnOfTheSweep)
{
    struct Case {
        const char *name;
        double start, end, min, max; // mV
        bool startMax;
        int cycles;
        double prePot, preTime; // mV, s
        std::vector<double> mV;
        std::vector<int> legStarts;
        int planned;
    };
    const Case cases[] = {
        {"down first from inside", 0, 0, -20, 30, false, 1, 0, 0,
         {0, -10, -20, -10, 0, 10, 20, 30, 20, 10, 0}, {3, 8}, 15},
        {"up first from inside", 0, 0, -20, 30, true, 1, 0, 0,
         {0, 10, 20, 30, 20, 10, 0, -10, -20, -10, 0}, {4, 9}, 15},
        {"start on the vertex it goes to", -20, -20, -20, 30, false, 1, 0, 0,
         {-20, -10, 0, 10, 20, 30, 20, 10, 0, -10, -20}, {1, 6}, 15},
        {"two cycles", 0, 0, -20, 30, true, 2, 0, 0,
         {0, 10, 20, 30, 20, 10, 0, -10, -20, -10, 0, 10, 20, 30, 20, 10, 0, -10, -20, -10, 0},
         {4, 9, 14, 19}, 25},
        {"end off the grid", 0, 15, -20, 30, true, 1, 0, 0,
         {0, 10, 20, 30, 20, 10, 0, -10, -20, -10, 0, 10, 15}, {4, 9}, 15},
        {"vertex off the grid", 0, 0, -24, 30, false, 1, 0, 0,
         {0, -10, -24, -14, -4, 6, 16, 30, 20, 10, 0}, {3, 8}, 16},
        {"after a preelectrolysis", 0, 0, -20, 30, false, 1, -250, 5,
         {0, -10, -20, -10, 0, 10, 20, 30, 20, 10, 0}, {3, 8}, 15},
    };
    const Technique &cv = CyclicVoltammetry();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SweepParameters numbers;
        numbers.SweepSpeed = 0.1;
        numbers.PotStep = 0.01;
        numbers.MeasPeriod = 0.1;
        numbers.Cycles = c.cycles;
        numbers.PrePot = c.prePot / 1000;
        numbers.PreTime = c.preTime;
        SweepLimits limits;
        limits.StartPotential = c.start / 1000;
        limits.EndPotential = c.end / 1000;
        limits.MinPotential = c.min / 1000;
        limits.MaxPotential = c.max / 1000;

        const RunPlan plan = cv.Plan(numbers, limits, c.startMax);
        ASSERT_TRUE(plan.problem.isEmpty()) << plan.problem.toStdString();
        EXPECT_EQ(plan.plannedPoints, c.planned);
        EXPECT_EQ(plan.period, 0.1);
        EXPECT_EQ(plan.holdPotential, c.prePot / 1000);
        EXPECT_EQ(plan.holdSeconds, c.preTime);

        const auto program = cv.Program(numbers, limits, c.startMax);
        const Walk walk = WalkProgram(*program);
        ASSERT_EQ(walk.mV.size(), c.mV.size());
        for (std::size_t i = 0; i < c.mV.size(); ++i)
            EXPECT_NEAR(walk.mV[i], c.mV[i], 1e-9) << "point " << i;
        EXPECT_EQ(walk.legStarts, c.legStarts);
        EXPECT_EQ(walk.lastTarget, limits.EndPotential);
        // A run of the planned points has room for every step.
        EXPECT_LT(int(walk.mV.size()), plan.plannedPoints);
    }
}

// The operator's keys and edits during a run: a turn ends the leg with the
// point under way, and a new step size keeps the leg's direction.
TEST(CvTechnique, ProgramTurnsByHandAndTakesANewStepOnItsWay)
{
    SweepParameters numbers;
    numbers.PotStep = 0.01;
    numbers.Cycles = 1;
    SweepLimits limits;
    limits.MinPotential = -0.02;
    limits.MaxPotential = 0.03;
    const auto program = CyclicVoltammetry().Program(numbers, limits, true);
    ASSERT_TRUE(program->Advance()); // 10 mV, on the way up
    program->TurnAfterThisPoint();
    ASSERT_TRUE(program->Advance());
    EXPECT_EQ(program->Leg().number, 2);
    EXPECT_NEAR(program->Potential() * 1000, 0, 1e-9);
    RunEdits edits;
    edits.potStep = 0.005;
    edits.cycles = 1;
    edits.minPotential = -0.02;
    edits.maxPotential = 0.03;
    program->Edit(edits);
    ASSERT_TRUE(program->Advance());
    EXPECT_NEAR(program->Potential() * 1000, -5, 1e-9);
}

// A file's technique key picks its technique; a key of a technique this
// program does not know picks none, so such a file is never misread as a
// voltammogram.
TEST(Techniques, AKeyFindsItsTechniqueAndNoOther)
{
    EXPECT_EQ(TechniqueByKey(u"cv"), &CyclicVoltammetry());
    EXPECT_EQ(Techniques().front(), &CyclicVoltammetry());
    for (const Technique *technique : Techniques())
        EXPECT_EQ(TechniqueByKey(technique->Key()), technique);
    for (const char16_t *unknown : {u"eis", u"CV", u"", u"cv ", u"LSV"})
        EXPECT_EQ(TechniqueByKey(unknown), nullptr) << QString::fromUtf16(unknown).toStdString();
}

} // namespace
} // namespace redox
