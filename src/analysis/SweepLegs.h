#pragma once

#include "analysis/PeakFit.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace redox
{

// A stretch of points swept in one direction.
struct SweepLeg {
    std::int32_t first = 0;
    std::int32_t last = 0;
    int direction = 0; // +1 toward positive potentials, -1 toward negative

    std::int32_t size() const { return last - first + 1; }
};

// The legs of points[from..to]: a new leg begins where the potential turns.
// Points repeating the previous potential stay in the leg they follow, so
// potentials saved at a coarser resolution than the step never split a leg.
std::vector<SweepLeg> SplitLegs(std::span<const DataPoint> points, std::int32_t from,
                                std::int32_t to);

// How many points of a leg lie before `span` (a fraction of the leg's
// potential range) is swept: points are equally spaced in potential and
// time, so a share of the points is a share of the span however fine the
// step, and never fewer than `least`.
std::int32_t LegShare(const SweepLeg &leg, double span, std::int32_t least);

// The foot of a leg is where its baseline is read: after the first 2 % of the
// leg (at least 2 points), which still carry the charging transient of the
// switch-on or of the turn, the next 10 % (at least 5 points). The baseline
// is the least-squares line through the foot, extrapolated over the leg.
struct Foot {
    std::int32_t first = 0;
    std::int32_t last = 0;
    Baseline line;
    double noise = 0; // A, rms distance of the foot points from the line
};
std::optional<Foot> LegFoot(std::span<const DataPoint> points, const SweepLeg &leg);

// The main peak of a leg in its own direction (anodic on a rising leg,
// cathodic on a falling one) against the foot baseline, read without the
// flagged points. It must stand clear of the noise (more than five times the
// foot's rms) and the current must fall back after it by at least 2 % of its
// height (and three times the noise) before the leg ends, and its top must
// lie at least kPeakWindow before the turn: a wave cut off by the turn has
// no peak.
struct LegPeak {
    SweepLeg leg;
    Foot foot;
    PeakFit fit;
};
std::optional<LegPeak> MainPeakOfLeg(std::span<const DataPoint> points, const SweepLeg &leg,
                                     std::span<const std::uint8_t> flags = {});

} // namespace redox
