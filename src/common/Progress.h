#pragma once

#include <QtGlobal>
#include <functional>

namespace redox
{

// How far a long load or save has got: `done` of `total` units (bytes or
// points, whatever the work counts). Returning false cancels the work, which
// then undoes what it did and reports no error. An empty callback is never
// called, so work without anyone watching pays nothing.
using ProgressCallback = std::function<bool(qint64 done, qint64 total)>;

// One step of a task that runs several in turn: reports the step's own
// progress as the stretch [offset, offset + length] of `whole` out of
// `wholeTotal`, so the bar moves on steadily from one step to the next.
ProgressCallback ProgressStep(const ProgressCallback &whole, qint64 offset, qint64 length,
                              qint64 wholeTotal);

// Calls `progress` at the start, every `every` units and at the end of work
// done in a loop, so the loop stays free of the arithmetic.
class ProgressTicker
{
  public:
    ProgressTicker(const ProgressCallback &progress, qint64 total, qint64 every)
        : progress_(progress), total_(total), every_(every > 0 ? every : 1), next_(0)
    {
    }

    // False once the work is cancelled.
    bool at(qint64 done)
    {
        if (!progress_ || done < next_)
            return true;
        next_ = done + every_;
        return progress_(done, total_);
    }
    bool finished() { return !progress_ || progress_(total_, total_); }

  private:
    const ProgressCallback &progress_;
    qint64 total_;
    qint64 every_;
    qint64 next_;
};

} // namespace redox
