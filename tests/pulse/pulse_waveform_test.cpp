/*
 * Checks the pulse programs the Describe functions build, the PulseProblem checks on their
 * settings, and the PulseWindows sampler that turns one point's readings into a net current. A
 * program is a list of points of two phases each; windowStart and windowEnd place one sampling
 * window per phase, and difference is the sign applied to the second window's mean minus the
 * first's. The sampler is driven as Begin for a point, Add for each reading, Close for the sample,
 * then WindowMean for either window.
 */
#include "technique/pulse/PulseChecks.h"
#include "technique/pulse/PulseWaveform.h"
#include "technique/pulse/PulseWindows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace redox
{
namespace
{

// Point counts follow the range over the step: 0.1 V at 5 mV is 20 steps, so 21 points. A
// differential pulse holds the base for interval minus pulse width (0.5 − 0.05 = 0.45 s), then
// pulses by the amplitude. A square wave spends 1/(2 × frequency) in each phase (20 ms at 25 Hz),
// first the amplitude past the base in the scan direction, then the amplitude behind it, and its
// difference is −1.
TEST(PulseWaveform, PointsCarryTheirPhasesInTheScanDirection)
{
    struct Case {
        const char *name;
        PulseProgram program;
        std::size_t points;
        double lastPotential;
        PulsePhase first[2], last[2]; // of the first and last point
        int difference;
    };
    const Case cases[] = {
        {"differential pulse up, pulse up",
         DescribeDifferentialPulse({0.1, 0.2, 0.005, 0.025, 0.05, 0.5, 0.01}),
         21,
         0.2,
         {{0.1, 0.45}, {0.125, 0.05}},
         {{0.2, 0.45}, {0.225, 0.05}},
         1},
        {"differential pulse down, pulse down",
         DescribeDifferentialPulse({0.3, -0.2, 0.01, -0.05, 0.1, 0.2, 0.02}),
         51,
         -0.2,
         {{0.3, 0.1}, {0.25, 0.1}},
         {{-0.2, 0.1}, {-0.25, 0.1}},
         1},
        // A step that does not divide the range ends at the nearest step.
        {"square wave up",
         DescribeSquareWave({0, 0.5004, 0.004, 0.025, 25, 0.002}),
         126,
         0.5,
         {{0.025, 0.02}, {-0.025, 0.02}},
         {{0.525, 0.02}, {0.475, 0.02}},
         -1},
        {"square wave down",
         DescribeSquareWave({0.2, 0, 0.01, 0.05, 100, 0.001}),
         21,
         0,
         {{0.15, 0.005}, {0.25, 0.005}},
         {{-0.05, 0.005}, {0.05, 0.005}},
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PulseProgram &p = c.program;
        ASSERT_EQ(p.points.size(), c.points);
        EXPECT_NEAR(p.points.back().potential, c.lastPotential, 1e-12);
        EXPECT_EQ(p.difference, c.difference);
        // Only the first and the last point's phases are compared.
        for (int phase = 0; phase < 2; ++phase) {
            EXPECT_NEAR(p.points.front().phases[phase].potential, c.first[phase].potential, 1e-12);
            EXPECT_NEAR(p.points.front().phases[phase].duration, c.first[phase].duration, 1e-12);
            EXPECT_NEAR(p.points.back().phases[phase].potential, c.last[phase].potential, 1e-12);
            EXPECT_NEAR(p.points.back().phases[phase].duration, c.last[phase].duration, 1e-12);
            // Each window closes its phase.
            EXPECT_NEAR(p.windowEnd(phase) - p.windowStart(phase), p.window, 1e-15);
        }
        // The first window ends with the first phase and the second at the point's end, so with
        // the length check above each window is the last `window` seconds of its phase.
        EXPECT_NEAR(p.windowEnd(0), c.first[0].duration, 1e-15);
        EXPECT_NEAR(p.windowEnd(1), p.pointDuration(), 1e-15);
    }
}

// PulseProblem returns an empty string for settings a run can take and a message otherwise; each
// case matches only a fragment of that message.
TEST(PulseWaveform, ChecksRefuseWhatARunCannotDo)
{
    const DifferentialPulse dpv{0.1, 0.5, 0.005, 0.05, 0.05, 0.5, 0.01};
    const SquareWave swv{0.1, 0.5, 0.005, 0.025, 25, 0.005};
    EXPECT_EQ(PulseProblem(dpv), QString());
    EXPECT_EQ(PulseProblem(swv), QString());

    struct Case {
        const char *name;
        QString problem;
        const char *says;
    };
    // Each case copies the valid settings and changes one field, or two joined by the comma
    // operator, so its message can only come from that change.
    auto dpvWith = [&](auto change) {
        DifferentialPulse p = dpv;
        change(p);
        return PulseProblem(p);
    };
    auto swvWith = [&](auto change) {
        SquareWave p = swv;
        change(p);
        return PulseProblem(p);
    };
    // Worked values: a 5e-6 s pulse is 0.005 ms against a 0.01 ms timer; a 0.49 s pulse in a 0.5 s
    // interval leaves 10 ms before it, under a 20 ms window; a 1e-8 V step over 0.4 V gives about
    // 4e7 points; 1e5 Hz gives a 0.005 ms half period.
    const Case cases[] = {
        {"no step", dpvWith([](auto &p) { p.step = 0; }), "potential step greater than 0"},
        {"no number", dpvWith([](auto &p) { p.interval = NAN; }), "Enter a number"},
        {"no pulse", dpvWith([](auto &p) { p.amplitude = 0; }), "amplitude other than 0"},
        {"pulse as long as the interval", dpvWith([](auto &p) { p.pulseWidth = 0.5; }),
         "leaves no time before the pulse"},
        {"pulse shorter than the timer", dpvWith([](auto &p) { p.pulseWidth = 5e-6; }),
         "The pulse of 0.005 ms is shorter than the 0.01 ms the instrument's timer counts"},
        {"window longer than the pulse", dpvWith([](auto &p) { p.window = 0.06; }),
         "The sampling window of 60.0 ms is longer than the pulse of 50.0 ms"},
        {"window longer than the time before the pulse",
         dpvWith([](auto &p) { p.pulseWidth = 0.49, p.window = 0.02; }),
         "longer than the time before the pulse"},
        {"more points than a run holds", dpvWith([](auto &p) { p.step = 1e-8; }),
         "more than the 10000000 one run can hold"},
        {"half period shorter than the timer", swvWith([](auto &p) { p.frequency = 1e5; }),
         "The half period of 0.005 ms is shorter"},
        {"window longer than the half period", swvWith([](auto &p) { p.window = 0.03; }),
         "longer than the half period of 20.0 ms"},
        {"no square wave", swvWith([](auto &p) { p.amplitude = 0; }), "amplitude greater than 0"},
        {"no frequency", swvWith([](auto &p) { p.frequency = -25; }), "frequency greater than 0"},
        {"no window", swvWith([](auto &p) { p.window = 0; }), "sampling window greater than 0"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(c.problem.contains(QLatin1String(c.says)))
            << c.name << ": " << c.problem.toStdString();
}

// Points of 10 ms with a 4 ms pulse and 1 ms windows put the first window at 5–6 ms and the second
// at 9–10 ms of each point; two readings fall in each, averaging 2e-6 A and 5e-6 A.
TEST(PulseWaveform, WindowsAverageTheirReadingsAndTakeTheDifference)
{
    // 10 ms points: 6 ms before, 4 ms pulse, 1 ms windows.
    const PulseProgram dpv = DescribeDifferentialPulse({0, 0.01, 0.01, 0.05, 0.004, 0.01, 0.001});
    // The same windows with the sign flipped, so difference is the only thing that separates the
    // two programs.
    const PulseProgram swv = [&] {
        PulseProgram p = dpv;
        p.difference = -1;
        return p;
    }();
    for (const PulseProgram *program : {&dpv, &swv}) {
        PulseWindows windows(*program);
        // Window times count from the point start given to Begin, here 2.0 s, which is why each
        // reading below is offset by it.
        windows.Begin(2.0, 2.01);
        // Readings outside the windows do not count.
        const std::pair<double, double> readings[] = {
            {0.0049, 100e-6}, {0.0052, 2e-6}, {0.0058, 2e-6}, {0.0062, 100e-6},
            {0.0088, 100e-6}, {0.0092, 5e-6}, {0.0098, 5e-6}, {0.0102, 100e-6}};
        for (const auto &[t, current] : readings)
            windows.Add(2.0 + t, current);
        const PointSample sample = windows.Close();
        EXPECT_FALSE(sample.gap);
        EXPECT_NEAR(windows.WindowMean(0), 2e-6, 1e-15);
        EXPECT_NEAR(windows.WindowMean(1), 5e-6, 1e-15);
        // The net current is difference × (5e-6 − 2e-6), that is +3e-6 A or −3e-6 A.
        EXPECT_NEAR(sample.current, program->difference * 3e-6, 1e-15);
    }
    // One reading in the first window (5.5 ms) and one between the windows (7.1 ms): the empty
    // second window marks the point as a gap.
    PulseWindows windows(dpv);
    windows.Begin(0, 0.01);
    windows.Add(0.0055, 1e-6);
    windows.Add(0.0071, 1e-6);
    EXPECT_TRUE(windows.Close().gap);
}

} // namespace
} // namespace redox
