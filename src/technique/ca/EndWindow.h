#pragma once

#include "technique/PointSampler.h"

namespace redox
{

// A point's current as the readings at the end of its time give it: their
// mean over the last tenth of the point, the last reading at least. The
// point stands for the current at its time, where a decaying current has
// fallen to, not for the mean over the interval before it.
class EndWindow final : public PointSampler
{
  public:
    static constexpr double WindowShare = 0.1;

    void Begin(double start, double end) override;
    void Add(double time, double current) override;
    void EndAt(double) override {}
    PointSample Close() const override;

  private:
    double from_ = 0; // s, where the window opens
    double sum_ = 0;
    int count_ = 0;
    double last_ = 0;
    bool any_ = false;
};

} // namespace redox
