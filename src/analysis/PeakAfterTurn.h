#pragma once

#include "analysis/SweepLegs.h"

#include <cstdint>
#include <span>

namespace redox
{

// A leg's peak and the current beside its wave (converter zero, charging
// current, any resistive slope), which the peak after the next turn is
// measured from.
struct ReadPeak {
    LegPeak peak;
    Baseline background;
};

// The current at the turn between two legs as each leg leads to it: the
// old leg's last 2 % carried on to the turn, the new leg's first points past
// its transient (2 % to 4 % of the leg) carried back to it, each by a
// straight line in time. Between the two the charging current changes sign
// while the faradaic current runs on. Read over a share of each leg, not a
// count of points, so a fine step only averages more points.
struct TurnCurrents {
    double before = 0; // A
    double after = 0;  // A
    double jump() const { return after - before; }
};
TurnCurrents CurrentsAtTurn(std::span<const DataPoint> points, const SweepLeg &before,
                            const SweepLeg &after, std::span<const std::uint8_t> flags = {});

// The peak of `next`, the leg after the turn that ends `previous`'s, which
// sits on the decaying current of `previous`'s wave and is measured from it:
// where the turn lies within 250 mV past the previous peak, by Nicholson's
// equation for the switching point; further out, against the current the
// electrode would have carried on had the potential been held at the turn
// (HeldDecay.h), found from `history`, the faradaic currents (each point's
// current less its leg's background) from the electrode's rest up to the
// turn. Its background is `previous`'s shifted by the jump at the turn
// (past 250 mV, by how far the current just past the turn stands off the
// held current).
ReadPeak PeakAfterTurn(std::span<const DataPoint> points, const ReadPeak &previous,
                       const LegPeak &next, std::span<const double> history,
                       std::span<const std::uint8_t> flags = {});

} // namespace redox
