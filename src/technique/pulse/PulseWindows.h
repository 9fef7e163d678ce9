#pragma once

#include "technique/PointSampler.h"
#include "technique/pulse/PulseWaveform.h"

namespace redox
{

// A pulse point's current from its readings: the mean of the readings in
// the window at the end of each phase, and their difference as the program
// takes it. The windows lie where the program planned them from the point's
// start; a point that ends late keeps them there, since its second phase
// only lasted longer at the same potential. A window without a reading makes
// the point a gap.
class PulseWindows final : public PointSampler
{
  public:
    explicit PulseWindows(const PulseProgram &program);

    void Begin(double start, double end) override;
    void Add(double time, double current) override;
    void EndAt(double end) override;
    PointSample Close() const override;

    // The mean in one phase's window (A), 0 without readings: the forward
    // and reverse currents of a square wave.
    double WindowMean(int phase) const;

  private:
    double windowStart_[2], windowEnd_[2]; // s from the point's start
    int difference_;
    double start_ = 0;
    double sum_[2] = {0, 0};
    int count_[2] = {0, 0};
};

} // namespace redox
