#pragma once

#include "technique/PointSampler.h"

#include <cstddef>
#include <span>
#include <vector>

namespace redox
{

// A point's current as the average over its whole step, each reading
// standing for the part of the step nearest to it: from halfway to the
// reading before it to halfway to the one after it, the first reaching back
// to the step's start and the last on to its end. Readings bunched early or
// late in the step then count no more than the stretch they cover; the plain
// mean of them would lean toward the current just after the step or just
// before the next one.
//
// The readings must come in time order. A reading after the step's planned
// end (the one that finds the step over) still counts, for what remains of
// the step; a step that ends late ends with that reading (EndAt).
class StepAverage final : public PointSampler
{
  public:
    // A hole in the readings longer than this share of the step, or holes
    // at its start and end that leave more than CoverageMissing of it
    // unread, mean the point stands for only part of its step. A hole is
    // what a stretch without
    // readings (from the step's start to its first reading, between two
    // readings, from the last one to the step's end) lasts beyond twice the
    // step's shortest spacing of readings: the time a reading takes, on slow
    // boards a millisecond and more, leaves no hole.
    static constexpr double GapFraction = 0.25;
    static constexpr double CoverageMissing = 0.10;

    // gap: the readings did not cover the step.
    using Result = PointSample;

    // A new step from `start` to `end` (s on the instrument's timer). A step
    // of no length (the start point, closed by its first reading) averages
    // its readings plainly and is never a gap.
    void Begin(double start, double end) override;
    void Add(double time, double current) override;
    // The step lasted until `end` (s), when the next potential followed its
    // last reading; an end before the planned one changes nothing.
    void EndAt(double end) override;
    // The step's average; a step without readings is a gap with current 0.
    Result Close() const override;
    // A hole between two readings leaves the current in it unknown: all the
    // nearest readings can tell is that it ran between theirs. Where that
    // leaves the average less certain than `amperes` (the converter's
    // count), the step is a gap. Just after a step the current falls
    // steeply (the double layer's charging): the reading taken there, before
    // a hole, stands for half of the hole at a current the cell had only
    // for an instant, and would put the point counts high. 0: not judged.
    void SetResolution(double amperes) override { resolution_ = amperes; }

    // The part (s) of the step from `start` to `end` that reading `i` of
    // `times` (in time order, all of the step's readings) stands for. The
    // model of a run weighs its readings with it as the run does.
    static double Share(double start, double end, std::span<const double> times, std::size_t i);

  private:
    double start_ = 0;
    double end_ = 0;
    double planned_ = 0; // s, the step's length as begun
    double plainSum_ = 0;
    double lastTime_ = 0;
    // The step's readings, kept until it closes: the share of the one that
    // finds the step over reaches to where the step then ends.
    std::vector<double> times_, currents_;
    // The stretches without readings, and the shortest spacing of two.
    std::vector<double> stretches_;
    double shortestSpacing_ = 0;
    double resolution_ = 0; // A
};

} // namespace redox
