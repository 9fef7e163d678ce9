#pragma once

#include "technique/PointSampler.h"
#include "technique/pulse/PulseWaveform.h"

namespace redox
{

// A pulse point's current from its readings: the mean of the readings in
// the window at the end of each phase, and their difference as the program
// takes it; both means are the point's parts. The windows lie where the
// program planned them, counted back from the point's due end, where its
// phases' edges are kept too; a point that ends late keeps them there, since
// its second phase only lasted longer at the same potential. A window
// without a reading makes the point a gap. The run's start point, closed by
// the first reading, has no windows: it holds no current and is a gap, which
// the flags pass over on the first point.
class PulseWindows final : public PointSampler
{
  public:
    explicit PulseWindows(const PulseProgram &program);
    // For a run: the windows come with each point's phases. difference as
    // PulseProgram's.
    explicit PulseWindows(int difference);

    void TakePhases(std::span<const PointPhase> phases) override;
    void Begin(double start, double end) override;
    void Add(double time, double current) override;
    void EndAt(double end) override;
    PointSample Close() const override;
    bool Samples(double time) const override;

    // The mean in one phase's window (A), 0 without readings: the forward
    // and reverse currents of a square wave.
    double WindowMean(int phase) const;

  private:
    int WindowOf(double time) const; // -1 outside both

    double windowStart_[2] = {0, 0}, windowEnd_[2] = {0, 0}; // s from the point's start
    double duration_ = 0;
    int difference_;
    double start_ = 0;
    bool windowed_ = false;
    double sum_[2] = {0, 0};
    int count_[2] = {0, 0};
};

} // namespace redox
