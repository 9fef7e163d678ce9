/*
 * Splits a run of points into sweep legs wherever the potential turns, and finds each leg's main
 * peak against a straight baseline fitted to the leg's foot. MainPeakOfLeg reads the foot with
 * LegFoot, looks for the top after the foot with FindPeak, and then rejects it unless it sits
 * clear of the turn, stands above the foot noise and has current falling back after it. LegShare
 * stands apart: it turns a fraction of a leg into a point count.
 */
#include "analysis/SweepLegs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redox
{

std::vector<SweepLeg> SplitLegs(std::span<const DataPoint> points, std::int32_t from,
                                std::int32_t to)
{
    std::vector<SweepLeg> legs;
    // A bad range (negative start, reversed, or ending past the points) gives no legs.
    if (from < 0 || to < from || std::size_t(to) >= points.size())
        return legs;
    // A leg's direction stays 0 until its first step that changes the potential.
    SweepLeg leg{from, from, 0};
    for (std::int32_t j = from + 1; j <= to; ++j) {
        const double step = points[std::size_t(j)].Potential - points[std::size_t(j - 1)].Potential;
        const int direction = step > 0 ? 1 : step < 0 ? -1 : 0;
        // Flat steps (direction 0) never split a leg; they only extend it.
        if (direction != 0 && leg.direction != 0 && direction != leg.direction) {
            // The turning point ends one leg and starts the next.
            legs.push_back(leg);
            // The turning point belongs to both legs: potentials 0,1,2,1 give the legs 0..2 rising
            // and 2..3 falling.
            leg = {j - 1, j, direction};
            continue;
        }
        if (leg.direction == 0)
            leg.direction = direction;
        leg.last = j;
    }
    // The open leg is always kept, so a valid range gives at least one leg, and a single point
    // gives {from, from, 0}.
    legs.push_back(leg);
    return legs;
}

std::int32_t LegShare(const SweepLeg &leg, double span, std::int32_t least)
{
    // Example: a 201-point leg with span 0.25 gives lround(50.25) = 50 points, raised to `least`
    // if that is larger.
    return std::max(least, std::int32_t(std::lround(leg.size() * span)));
}

std::optional<Foot> LegFoot(std::span<const DataPoint> points, const SweepLeg &leg)
{
    const std::int32_t n = leg.size();
    // Example: a 300-point leg skips 6 points and fits over the next 30.
    const std::int32_t skip = std::max(2, n / 50);
    const std::int32_t length = std::max(5, n / 10);
    Foot foot;
    foot.first = leg.first + skip;
    foot.last = foot.first + length - 1;
    // Room is left after the foot for a wave to rise and fall.
    if (foot.last + 3 > leg.last)
        return std::nullopt;

    double se = 0, si = 0;
    for (std::int32_t j = foot.first; j <= foot.last; ++j) {
        se += points[std::size_t(j)].Potential;
        si += points[std::size_t(j)].Current;
    }
    const double meanE = se / length, meanI = si / length;
    double see = 0, sei = 0;
    for (std::int32_t j = foot.first; j <= foot.last; ++j) {
        const double de = points[std::size_t(j)].Potential - meanE;
        see += de * de;
        sei += de * (points[std::size_t(j)].Current - meanI);
    }
    // When every foot point has the same potential, the slope is 0 and the baseline is the mean
    // current.
    const double slope = see > 0 ? sei / see : 0;
    foot.line = {slope, meanI - slope * meanE};
    double sr = 0;
    for (std::int32_t j = foot.first; j <= foot.last; ++j) {
        const DataPoint &p = points[std::size_t(j)];
        const double r = p.Current - foot.line.at(p.Potential);
        sr += r * r;
    }
    // This is the rms of the residuals divided by the point count, not by the degrees of freedom.
    foot.noise = std::sqrt(sr / length);
    return foot;
}

std::optional<LegPeak> MainPeakOfLeg(std::span<const DataPoint> points, const SweepLeg &leg,
                                     std::span<const std::uint8_t> flags)
{
    if (leg.direction == 0)
        return std::nullopt;
    const std::optional<Foot> foot = LegFoot(points, leg);
    if (!foot)
        return std::nullopt;
    // A rising leg looks for a top above the baseline and a falling leg for one below it.
    const PeakSide side = leg.direction > 0 ? PeakSide::Above : PeakSide::Below;
    const std::optional<PeakFit> fit =
        FindPeak(points, foot->last + 1, leg.last, foot->line, side, flags);
    // A top on the leg's last point has no falling side, so it is rejected.
    if (!fit || fit->index >= leg.last)
        return std::nullopt;
    // A top closer to the turn than the window its parabola is read over is
    // the leg's end, not a wave: the current has had no room to fall.
    if (std::fabs(points[std::size_t(leg.last)].Potential - fit->potential) < kPeakWindow)
        return std::nullopt;

    const double height = std::fabs(fit->height());
    const DataPoint &top = points[std::size_t(fit->index)];
    const double topDistance = std::fabs(top.Current - foot->line.at(top.Potential));
    // The test is written negated so that a NaN distance or noise also rejects the top.
    if (!(topDistance > 5 * foot->noise))
        return std::nullopt;
    // This is the smallest distance from the baseline after the top, signed in the leg's
    // direction. If every point after the top is flagged, it stays infinite and the check below
    // fails.
    double lowestAfter = std::numeric_limits<double>::infinity();
    for (std::int32_t j = fit->index + 1; j <= leg.last; ++j) {
        if (std::size_t(j) < flags.size() && flags[std::size_t(j)] != 0)
            continue;
        const DataPoint &p = points[std::size_t(j)];
        lowestAfter =
            std::min(lowestAfter, leg.direction * (p.Current - foot->line.at(p.Potential)));
    }
    // Example: with a height of 10 µA and noise of 0.05 µA, the current must drop at least
    // max(0.2, 0.15) = 0.2 µA below the top's distance.
    if (!(topDistance - lowestAfter >= std::max(0.02 * height, 3 * foot->noise)))
        return std::nullopt;
    return LegPeak{leg, *foot, *fit};
}

} // namespace redox
