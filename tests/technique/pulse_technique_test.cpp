#include "TechniqueTexts.h"
#include "measurement/Experiment.h"
#include "technique/Techniques.h"
#include "technique/pulse/PulseSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace redox
{
namespace
{

const Technique &Dpv()
{
    return *TechniqueByKey(u"dpv");
}

const Technique &Swv()
{
    return *TechniqueByKey(u"swv");
}

// The run walks the points the waveform describes: the start point at the
// first potential, then every further point with its two phases, each
// phase's potential and end as the description gives them, and the store
// has a slot beyond the last point.
TEST(PulseTechnique, ProgramWalksTheDescribedPoints)
{
    struct Case {
        const char *name;
        const Technique &technique;
        std::vector<QString> texts;
        PulseProgram described;
        double minMv, maxMv; // of the instrument's range: the pulses included
    };
    const Case cases[] = {
        {"differential pulse, rising", Dpv(), {"100", "120", "4", "50", "50", "200", "10"},
         DescribeDifferentialPulse({0.1, 0.12, 0.004, 0.05, 0.05, 0.2, 0.01}), 100, 170},
        {"differential pulse, falling, pulses down", Dpv(),
         {"500", "480", "5", "-25", "20", "100", "5"},
         DescribeDifferentialPulse({0.5, 0.48, 0.005, -0.025, 0.02, 0.1, 0.005}), 455, 500},
        {"square wave, rising", Swv(), {"0", "30", "10", "50", "25", "2"},
         DescribeSquareWave({0, 0.03, 0.01, 0.05, 25, 0.002}), -50, 80},
        {"square wave, falling", Swv(), {"300", "280", "5", "25", "100", "1"},
         DescribeSquareWave({0.3, 0.28, 0.005, 0.025, 100, 0.001}), 255, 325},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Experiment e;
        test::SetTechniqueTexts(e, c.technique, c.texts);
        const RunPlan plan = c.technique.Plan(e.Sweep(), e.Limits(), false);
        ASSERT_TRUE(plan.problem.isEmpty()) << plan.problem.toStdString();
        EXPECT_EQ(plan.plannedPoints, int(c.described.points.size()) + 1);
        EXPECT_NEAR(plan.period, c.described.pointDuration(), 1e-12);
        EXPECT_NEAR(e.Sweep().MeasPeriod, plan.period, 1e-12);

        const auto program = c.technique.Program(e.Sweep(), e.Limits(), false);
        std::size_t k = 0;
        do {
            ASSERT_LT(k, c.described.points.size());
            const PulsePoint &point = c.described.points[k];
            EXPECT_NEAR(program->Potential(), point.potential, 1e-12) << "point " << k;
            const auto phases = program->Phases();
            ASSERT_EQ(phases.size(), 2u);
            for (int p = 0; p < 2; ++p) {
                EXPECT_NEAR(phases[p].potential, point.phases[p].potential, 1e-12);
                EXPECT_NEAR(phases[p].until, c.described.windowEnd(p), 1e-12);
                EXPECT_NEAR(phases[p].window, c.described.window, 1e-12);
            }
            ++k;
        } while (program->Advance());
        EXPECT_EQ(k, c.described.points.size());
        EXPECT_DOUBLE_EQ(e.Limits().MinPotential * 1000, c.minMv);
        EXPECT_DOUBLE_EQ(e.Limits().MaxPotential * 1000, c.maxMv);
        EXPECT_EQ(c.technique.X().quantity, XQuantity::Potential);
        EXPECT_EQ(c.technique.SampledParts().size(), 2u);
    }
}

// The refusals a chemist can act on, through the plan the window and the
// command line ask.
// The axis ends a square wave gives are the potentials as typed, less and
// plus its amplitude, without the residue of binary sums (100 mV less 25 mV
// read 75.000000000000014 under the plot).
TEST(PulseTechnique, TheAxisEndsReadAsTyped)
{
    Experiment e;
    e.SetTechnique(Swv());
    LimitTexts texts;
    Swv().PotentialTexts(e, texts);
    EXPECT_EQ(texts.PotMin, "75");
    EXPECT_EQ(texts.PotMax, "725");
}

TEST(PulseTechnique, RefusesWhatNoRunCanDoAndSaysWhy)
{
    struct Case {
        const char *name;
        const Technique &technique;
        std::vector<QString> texts;
        const char *problem;
    };
    const Case cases[] = {
        {"a pulse shorter than the timer", Dpv(), {"0", "100", "5", "50", "0.005", "100", "0.001"},
         "The pulse of 0.005 ms is shorter than the 0.01 ms the instrument's timer counts: "
         "enter a longer pulse width."},
        {"a window longer than the pulse", Dpv(), {"0", "100", "5", "50", "20", "100", "30"},
         "The sampling window of 30.0 ms is longer than the pulse of 20.0 ms it samples: "
         "enter a shorter sampling window."},
        {"a pulse that fills the interval", Dpv(), {"0", "100", "5", "50", "100", "100", "10"},
         "The pulse width of 100.0 ms leaves no time before the pulse in the interval of "
         "100.0 ms: enter a longer interval or a shorter pulse."},
        {"more points than a run holds", Dpv(), {"0", "1000", "0.0001", "50", "50", "100", "10"},
         "The run needs 10000001 points from 0.0 mV to 1000.0 mV in steps of 0.0001 mV, more than "
         "the 10000000 one run can hold: enter a larger potential step."},
        {"a half period shorter than the timer", Swv(), {"0", "100", "5", "25", "100000", "0.001"},
         "The half period of 0.005 ms is shorter than the 0.01 ms the instrument's timer counts: "
         "enter a lower frequency."},
        {"a window longer than the half period", Swv(), {"0", "100", "5", "25", "100", "6"},
         "The sampling window of 6.0 ms is longer than the half period of 5.0 ms it samples: "
         "enter a shorter sampling window."},
        {"no amplitude", Swv(), {"0", "100", "5", "0", "25", "1"},
         "Enter a square wave amplitude greater than 0 mV."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Experiment e;
        test::SetTechniqueTexts(e, c.technique, c.texts);
        EXPECT_EQ(c.technique.Plan(e.Sweep(), e.Limits(), false).problem,
                  QString::fromUtf8(c.problem));
    }
}

// The sampler takes its windows from the point's phases and places them
// back from the point's due end, where the run keeps the phases' edges;
// both windows' means are the point's parts.
TEST(PulseTechnique, SamplerTakesTheWindowsOfThePhases)
{
    const auto sampler = Dpv().Sampler();
    const PointPhase phases[] = {{0.3, 0.15, 0.01}, {0.35, 0.2, 0.01}};
    sampler->TakePhases(phases);
    // A point begun 2 ms late, due to end at 1.2 s: windows 1.14..1.15 and
    // 1.19..1.2 s. The current is 1 uA before the pulse and 3 uA in it.
    sampler->Begin(1.002, 1.2);
    for (double t = 1.002; t <= 1.2 + 1e-9; t += 0.001)
        sampler->Add(t, t < 1.15 + 1e-9 ? 1e-6 : 3e-6);
    EXPECT_FALSE(sampler->Samples(1.1));
    EXPECT_TRUE(sampler->Samples(1.145));
    const PointSample sample = sampler->Close();
    EXPECT_FALSE(sample.gap);
    EXPECT_NEAR(sample.current, 2e-6, 1e-15);
    ASSERT_EQ(sample.partCount, 2);
    EXPECT_NEAR(sample.parts[0], 1e-6, 1e-15);
    EXPECT_NEAR(sample.parts[1], 3e-6, 1e-15);

    // A square wave's net current is the forward less the reverse one.
    const auto square = Swv().Sampler();
    square->TakePhases(phases);
    square->Begin(0, 0.2);
    square->Add(0.145, 5e-6);
    square->Add(0.195, -2e-6);
    EXPECT_NEAR(square->Close().current, 7e-6, 1e-15);

    // The start point, closed by the first reading, has no windows.
    square->Begin(0, 0);
    square->Add(0.0001, 9e-6);
    const PointSample start = square->Close();
    EXPECT_TRUE(start.gap);
    EXPECT_EQ(start.current, 0);
}

} // namespace
} // namespace redox
