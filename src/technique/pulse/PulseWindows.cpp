#include "technique/pulse/PulseWindows.h"

namespace redox
{

PulseWindows::PulseWindows(const PulseProgram &program) : difference_(program.difference)
{
    for (int phase = 0; phase < 2; ++phase) {
        windowStart_[phase] = program.windowStart(phase);
        windowEnd_[phase] = program.windowEnd(phase);
    }
}

void PulseWindows::Begin(double start, double)
{
    start_ = start;
    for (int phase = 0; phase < 2; ++phase) {
        sum_[phase] = 0;
        count_[phase] = 0;
    }
}

void PulseWindows::Add(double time, double current)
{
    const double since = time - start_;
    for (int phase = 0; phase < 2; ++phase) {
        if (since >= windowStart_[phase] && since <= windowEnd_[phase]) {
            sum_[phase] += current;
            ++count_[phase];
        }
    }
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
    const double net = WindowMean(1) - WindowMean(0);
    return {difference_ * net, count_[0] == 0 || count_[1] == 0};
}

} // namespace redox
