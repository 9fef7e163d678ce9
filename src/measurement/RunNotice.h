#pragma once

#include "flags/FlagTexts.h"
#include "flags/PointFlags.h"

#include <QString>
#include <cstdint>

namespace redox
{

// What is known about a run once it has stopped.
struct RunReview {
    bool tooFast = false;    // the "Sweep speed too fast" verdict of the stop
    FlagCounts counts;       // its flagged points
    std::int64_t points = 0; // points it measured
    double mostLate = 0;     // s, the latest flagged step
    double measPeriod = 0;   // s
    double readingTime = 0;  // s one reading of the current takes; 0 when unknown
};

// Why points came late. A period that leaves the boards room for fewer than
// a few readings makes steps late by the reading in progress at every point:
// the sweep is too fast for the boards and only a slower sweep helps. At a
// comfortable period a late step means the PC did something else for a
// while; a slower sweep would not have helped.
enum class LateCause { None, SweepTooFast, BusyPc };
LateCause LatenessCause(const RunReview &run);

// The shortest period at which the boards keep every step within its
// tolerance: the reading in progress when a step falls due may delay it.
double ComfortablePeriod(double readingTime);

// The one note after a run: what happened (facts) and what to change
// (advice), which a series of runs gives once at its end. A note the
// operator must read before going on (the sweep was too fast, points
// clipped, or more than a few late) waits for OK; a few points late on a
// busy PC are told in the status bar.
struct RunNotice {
    QString facts;
    QString advice;
    bool waitsForOk = false;

    bool IsEmpty() const { return facts.isEmpty(); }
    // Facts and advice as one message, a line apart.
    QString Text() const;
};

RunNotice ReviewRun(const RunReview &run, const ClipAdvice &clip);

} // namespace redox
