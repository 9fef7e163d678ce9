#pragma once

#include "technique/PotentialProgram.h"

#include <array>
#include <cstdint>
#include <span>

namespace redox
{

// A point's current from the readings taken while it was measured.
struct PointSample {
    double current = 0; // A
    bool gap = false;   // the readings did not cover what the point stands for
    // The currents `current` is made from, for a technique that keeps them
    // (Technique::SampledParts): before and after the pulse, forward and
    // reverse. A; partCount of them are used.
    std::array<double, 3> parts{};
    std::uint8_t partCount = 0;
};

// How one point's readings become its current: the run hands every reading
// of the point to the sampler and closes it when the point's time is over.
// One sampler serves a run's points one after another.
class PointSampler
{
  public:
    virtual ~PointSampler() = default;
    // The phases of the point that begins next, before its Begin: where a
    // pulse point's windows lie. Samplers of one-phase points ignore them.
    virtual void TakePhases(std::span<const PointPhase> /*phases*/) {}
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
    // Whether a reading at `time` is one the point's current is made from: a
    // reading at the end of scale spoils the point only then. Every reading
    // is, for a sampler that does not say otherwise.
    virtual bool Samples(double /*time*/) const { return true; }
};

} // namespace redox
