#include "analysis/PeakAfterTurn.h"

#include "analysis/HeldDecay.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace redox
{

namespace
{

bool Flagged(std::span<const std::uint8_t> flags, std::int32_t j)
{
    return std::size_t(j) < flags.size() && flags[std::size_t(j)] != 0;
}

// Where the current just after a turn is read: past the first 2 % of the
// new leg (at least 2 points), which carry the charging transient of the
// turn, over the next 2 % (at least 4 points).
struct Stretch {
    std::int32_t first = 0;
    std::int32_t last = 0;
};
Stretch PastTheTurn(const SweepLeg &after)
{
    const std::int32_t skip = std::max(2, after.size() / 50);
    return {after.first + skip, std::min(after.first + std::max(2 * skip, skip + 4), after.last)};
}

// Where the turn lies within this distance past the previous peak,
// Nicholson's equation holds (to about 1 % on a simulated couple); further
// out it reads several per cent high, and the current held at the turn is
// read instead.
constexpr double kNicholsonRange = 0.25; // V

// The peak by Nicholson's equation for the switching point:
//   |ip,rev / ip,fwd| = ip,rev0 / ip,fwd + 0.485 isp0 / ip,fwd + 0.086
// with ip,rev0 the reverse peak and isp0 the current at the turn, each
// counted from the current beside the faradaic one on its own side of the
// turn.
PeakFit NicholsonReverse(std::span<const DataPoint> points, const ReadPeak &forward,
                         const LegPeak &reverse, const Baseline &background,
                         std::span<const std::uint8_t> flags)
{
    const double s = forward.peak.leg.direction;
    const Baseline &charging = forward.background;
    const double forwardHeight = s * forward.peak.fit.height();
    const DataPoint &turn = points[std::size_t(forward.peak.leg.last)];
    const double switching = s * (turn.Current - charging.at(turn.Potential));
    const std::optional<PeakFit> total =
        FindPeak(points, reverse.leg.first + 1, reverse.leg.last, Baseline{},
                 s > 0 ? PeakSide::Below : PeakSide::Above, flags);
    const PeakFit &top = total ? *total : reverse.fit;
    const double reverse0 = -s * (top.current - background.at(top.potential));
    const double ratio = reverse0 / forwardHeight + 0.485 * switching / forwardHeight + 0.086;

    PeakFit fit = top;
    fit.baseline = fit.current + s * ratio * forwardHeight;
    return fit;
}

// The peak over the current the previous wave would have carried on had
// the potential been held at the turn (HeldDecay.h), from the faradaic
// currents of the measurement up to the turn (`history`, its last one the
// turn's). The new leg's background is the old one shifted by as much as the
// current just past the turn stands off the held current: the faradaic
// current runs on there as if held, while the charging current has changed
// sign. A straight line through the current on either side of the turn
// would take the bend of the decay for part of that jump.
std::optional<ReadPeak> HeldReverse(std::span<const DataPoint> points, const ReadPeak &forward,
                                    const LegPeak &reverse, std::span<const std::uint8_t> flags,
                                    std::span<const double> history)
{
    const double s = forward.peak.leg.direction;
    const std::int32_t turn = forward.peak.leg.last;
    if (history.empty() || reverse.leg.first != turn || reverse.leg.last <= turn)
        return std::nullopt;
    const std::vector<double> held = HeldCurrent(history, reverse.leg.last - turn);
    const auto heldAt = [&](std::int32_t j) { return held[std::size_t(j - turn - 1)]; };

    Baseline background = forward.background;
    const Stretch past = PastTheTurn(reverse.leg);
    double jump = 0, n = 0;
    for (std::int32_t j = past.first; j <= past.last; ++j) {
        if (Flagged(flags, j))
            continue;
        const DataPoint &p = points[std::size_t(j)];
        jump += p.Current - heldAt(j) - background.at(p.Potential);
        n += 1;
    }
    if (n == 0)
        return std::nullopt;
    background.intercept += jump / n;

    // The total current the new leg would carry without its own wave.
    const auto under = [&](std::int32_t j) {
        return heldAt(j) + background.at(points[std::size_t(j)].Potential);
    };
    std::vector<DataPoint> rest;
    for (std::int32_t j = turn + 1; j <= reverse.leg.last; ++j)
        rest.push_back(
            {points[std::size_t(j)].Potential, points[std::size_t(j)].Current - under(j)});
    const std::span<const std::uint8_t> restFlags = std::size_t(turn + 1) < flags.size()
                                                        ? flags.subspan(std::size_t(turn + 1))
                                                        : std::span<const std::uint8_t>();
    const std::optional<PeakFit> peak =
        FindPeak(rest, 0, std::int32_t(rest.size()) - 1, Baseline{},
                 s > 0 ? PeakSide::Below : PeakSide::Above, restFlags);
    if (!peak || peak->index + 1 >= std::int32_t(rest.size()))
        return std::nullopt;
    // The held current under the vertex, between the two points around it.
    const std::int32_t k = turn + 1 + peak->index;
    const double e0 = points[std::size_t(k)].Potential;
    std::int32_t next = peak->potential * s > e0 * s ? k - 1 : k + 1;
    if (next <= turn)
        next = k + 1;
    const double e1 = points[std::size_t(next)].Potential;
    const double w = e1 == e0 ? 0 : (peak->potential - e0) / (e1 - e0);
    ReadPeak read{reverse, background};
    read.peak.fit = *peak;
    read.peak.fit.index = k;
    read.peak.fit.baseline = (1 - w) * under(k) + w * under(next);
    read.peak.fit.current = read.peak.fit.baseline + peak->height();
    return read;
}

} // namespace

TurnCurrents CurrentsAtTurn(std::span<const DataPoint> points, const SweepLeg &before,
                            const SweepLeg &after, std::span<const std::uint8_t> flags)
{
    const std::int32_t turn = before.last;
    // The straight line through points[from..to] in time, at the turn.
    const auto atTurn = [&](std::int32_t from, std::int32_t to) -> std::optional<double> {
        double n = 0, st = 0, si = 0, stt = 0, sti = 0;
        for (std::int32_t j = from; j <= to; ++j) {
            if (Flagged(flags, j))
                continue;
            const double t = j - turn, i = points[std::size_t(j)].Current;
            n += 1, st += t, si += i, stt += t * t, sti += t * i;
        }
        if (n < 3)
            return std::nullopt;
        const double slope = (n * sti - st * si) / (n * stt - st * st);
        return (si - slope * st) / n;
    };
    const double atPoint = points[std::size_t(turn)].Current;
    const std::int32_t tail = std::max(2, before.size() / 50);
    const Stretch past = PastTheTurn(after);
    TurnCurrents currents;
    currents.before = atTurn(std::max(before.first, turn - tail), turn).value_or(atPoint);
    currents.after = atTurn(past.first, past.last).value_or(currents.before);
    return currents;
}

ReadPeak PeakAfterTurn(std::span<const DataPoint> points, const ReadPeak &previous,
                       const LegPeak &next, std::span<const double> history,
                       std::span<const std::uint8_t> flags)
{
    const double past = std::fabs(points[std::size_t(previous.peak.leg.last)].Potential -
                                  previous.peak.fit.potential);
    if (past > kNicholsonRange)
        if (std::optional<ReadPeak> read = HeldReverse(points, previous, next, flags, history))
            return *read;
    ReadPeak read{next, previous.background};
    read.background.intercept += CurrentsAtTurn(points, previous.peak.leg, next.leg, flags).jump();
    read.peak.fit = NicholsonReverse(points, previous, next, read.background, flags);
    return read;
}

} // namespace redox
