#pragma once

#include <cstddef>
#include <vector>

namespace redox
{

// Where a paced run's time went, reading by reading, for the pacing
// benchmark: the PC times (s, monotonic) around each pass of the
// acquisition loop, and what the acquisition thread's own counters say it
// met (page faults, the processor taken away). Room for every pass is made
// before the run, so that tracing neither allocates nor takes a lock on the
// acquisition thread.
struct PacingTrace {
    struct Pass {
        double begin = 0;    // the pass starts: edits and keys looked at
        double read = 0;     // the reading (timer, converter, point closed) is done
        double wakeAsked = 0; // the rest was to end then; 0: no rest
        double woke = 0;     // the rest ended
        double timer = 0;    // s, the reading's time on the instrument's timer
        int point = 0;       // the point the reading belongs to
    };

    explicit PacingTrace(std::size_t room) { passes.resize(room); }

    std::vector<Pass> passes;
    std::size_t used = 0;
    // Of the acquisition thread, over the run.
    long minorFaults = 0, majorFaults = 0, involuntarySwitches = 0;

    Pass *Next() { return used < passes.size() ? &passes[used++] : nullptr; }
};

} // namespace redox
