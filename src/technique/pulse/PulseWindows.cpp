/*
 * Gathers readings into the two sampling windows of a pulse point and closes the point with the
 * two means and their signed difference. The windows come either from a whole PulseProgram or,
 * during a run, from each point's phases through TakePhases. Begin must open each point before
 * Add, and Close reads the sums Add gathered.
 */
#include "technique/pulse/PulseWindows.h"

namespace redox
{

PulseWindows::PulseWindows(const PulseProgram &program)
    : duration_(program.pointDuration()), difference_(program.difference)
{
    for (int phase = 0; phase < 2; ++phase) {
        windowStart_[phase] = program.windowStart(phase);
        windowEnd_[phase] = program.windowEnd(phase);
    }
}

PulseWindows::PulseWindows(int difference) : difference_(difference) {}

void PulseWindows::TakePhases(std::span<const PointPhase> phases)
{
    // Any other number of phases leaves the windows as they were.
    if (phases.size() != 2)
        return;
    for (int phase = 0; phase < 2; ++phase) {
        windowEnd_[phase] = phases[std::size_t(phase)].until;
        // Each window is counted back from its phase's end. An until of 0.05 s with a 0.005 s
        // window samples from 0.045 to 0.05 s.
        windowStart_[phase] = windowEnd_[phase] - phases[std::size_t(phase)].window;
    }
    duration_ = phases[1].until;
}

void PulseWindows::Begin(double start, double end)
{
    // A point without length, such as the run's start point, opens no window, so each of its
    // readings is passed over.
    windowed_ = end > start;
    // The windows are counted back from the point's due end. An end of 1.1 s and a duration of 0.1
    // s put the point's start at 1.0 s.
    start_ = end - duration_;
    for (int phase = 0; phase < 2; ++phase) {
        sum_[phase] = 0;
        count_[phase] = 0;
    }
}

int PulseWindows::WindowOf(double time) const
{
    if (!windowed_)
        return -1;
    const double since = time - start_;
    for (int phase = 0; phase < 2; ++phase)
        if (since >= windowStart_[phase] && since <= windowEnd_[phase])
            return phase;
    return -1;
}

void PulseWindows::Add(double time, double current)
{
    if (const int phase = WindowOf(time); phase >= 0) {
        sum_[phase] += current;
        ++count_[phase];
    }
}

bool PulseWindows::Samples(double time) const
{
    return WindowOf(time) >= 0;
}

void PulseWindows::EndAt(double)
{
    // The windows stay where they were planned: a late end only held the
    // second phase's potential longer.
}

double PulseWindows::WindowMean(int phase) const
{
    return count_[phase] > 0 ? sum_[phase] / count_[phase] : 0;
}

PointSample PulseWindows::Close() const
{
    PointSample sample;
    sample.current = difference_ * (WindowMean(1) - WindowMean(0));
    // A window without a reading makes the point a gap, even though its mean reads 0.
    sample.gap = count_[0] == 0 || count_[1] == 0;
    sample.parts = {WindowMean(0), WindowMean(1), 0};
    sample.partCount = 2;
    return sample;
}

} // namespace redox
