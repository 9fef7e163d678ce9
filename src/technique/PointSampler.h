#pragma once

namespace redox
{

// A point's current from the readings taken while it was measured.
struct PointSample {
    double current = 0; // A
    bool gap = false;   // the readings did not cover what the point stands for
};

// How one point's readings become its current: the run hands every reading
// of the point to the sampler and closes it when the point's time is over.
// One sampler serves a run's points one after another.
class PointSampler
{
  public:
    virtual ~PointSampler() = default;
    // A new point measured from `start` to `end` (s on the instrument's timer).
    virtual void Begin(double start, double end) = 0;
    virtual void Add(double time, double current) = 0;
    // The point's time lasted until `end` (s): its next potential followed late.
    virtual void EndAt(double end) = 0;
    virtual PointSample Close() const = 0;
    // The converter's count in the range in use (A); a point whose readings
    // leave its current less certain than that is a gap. Samplers that do
    // not judge their readings by it may ignore it.
    virtual void SetResolution(double /*amperes*/) {}
};

} // namespace redox
