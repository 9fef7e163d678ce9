#include "analysis/PeakAfterTurn.h"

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

// Where the turn lies within this distance past the previous peak,
// Nicholson's equation holds (to about 1 % on a simulated couple); further
// out it reads several per cent high, and the previous tail has decayed long
// enough to be extrapolated instead.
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

// The peak over the previous current continued past the turn. Far beyond
// its wave that current is held by diffusion alone and falls as a power of
// the time since some moment t0: as one over its square root where the bulk
// feeds it (the first peak of a measurement), faster where it only takes
// back what the wave before produced (the first peak of a later cycle, on
// the tail of the last cycle's reverse wave). Fitted over the second half of
// the way from the previous peak to the turn, it carries the decay on under
// the new peak. Points are equally spaced in time, so their index stands for
// the time.
std::optional<PeakFit> DecayReverse(std::span<const DataPoint> points, const ReadPeak &forward,
                                    const LegPeak &reverse, const Baseline &background,
                                    std::span<const std::uint8_t> flags)
{
    const double s = forward.peak.leg.direction;
    const Baseline &charging = forward.background;
    const std::int32_t turn = forward.peak.leg.last;
    const std::int32_t from = forward.peak.fit.index + (turn - forward.peak.fit.index) / 2;
    if (turn - from < 5)
        return std::nullopt;
    std::vector<double> ts, is;
    for (std::int32_t j = from; j <= turn; ++j) {
        if (Flagged(flags, j))
            continue;
        const DataPoint &p = points[std::size_t(j)];
        const double i = s * (p.Current - charging.at(p.Potential));
        if (!(i > 0))
            return std::nullopt;
        ts.push_back(j - turn);
        is.push_back(i);
    }
    if (ts.size() < 5)
        return std::nullopt;
    // i = k (t - t0)^-p: for each t0 a straight line in log-log (or, with p
    // held at 1/2, a level), t0 searched for the least squares.
    const auto fitAt = [&](double t0, bool freePower, double *k, double *p) {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t m = 0; m < ts.size(); ++m) {
            const double x = std::log(ts[m] - t0), y = std::log(is[m]);
            n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
        }
        const double b = freePower ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : -0.5;
        const double a = (sy - b * sx) / n;
        *k = std::exp(a), *p = -b;
        double ss = 0;
        for (std::size_t m = 0; m < ts.size(); ++m) {
            const double r = std::log(is[m]) - a - b * std::log(ts[m] - t0);
            ss += r * r;
        }
        return ss;
    };
    struct Decay {
        double t0 = 0, k = 0, p = 0, ss = 0;
    };
    const auto fitDecay = [&](bool freePower) {
        const double span = ts.back() - ts.front();
        double lo = 0, hi = std::log(1000 * span), k = 0, p = 0;
        for (int it = 0; it < 80; ++it) {
            const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (fitAt(ts.front() - std::exp(m1), freePower, &k, &p) <
                fitAt(ts.front() - std::exp(m2), freePower, &k, &p))
                hi = m2;
            else
                lo = m1;
        }
        Decay d;
        d.t0 = ts.front() - std::exp(0.5 * (lo + hi));
        d.ss = fitAt(d.t0, freePower, &d.k, &d.p);
        return d;
    };
    const Decay cottrell = fitDecay(false);
    const Decay free = fitDecay(true);
    const double n = double(ts.size());
    // The free power only where the data demand it (its gain in the fit far
    // beyond the noise): a noisy tail would let it wander.
    const bool usePower = (cottrell.ss - free.ss) > 50 * free.ss / (n - 3);
    const Decay &decay = usePower ? free : cottrell;
    if (!(decay.p > 0) || !std::isfinite(decay.k))
        return std::nullopt;
    // The total current the new leg would carry without its own wave.
    const auto under = [&](std::int32_t j) {
        const DataPoint &p = points[std::size_t(j)];
        return s * decay.k * std::pow(double(j - turn) - decay.t0, -decay.p) +
               background.at(p.Potential);
    };
    std::vector<DataPoint> rest;
    for (std::int32_t j = reverse.leg.first; j <= reverse.leg.last; ++j)
        rest.push_back(
            {points[std::size_t(j)].Potential, points[std::size_t(j)].Current - under(j)});
    const std::span<const std::uint8_t> restFlags =
        std::size_t(reverse.leg.first) < flags.size()
            ? flags.subspan(std::size_t(reverse.leg.first))
            : std::span<const std::uint8_t>();
    const std::optional<PeakFit> peak =
        FindPeak(rest, 1, std::int32_t(rest.size()) - 1, Baseline{},
                 s > 0 ? PeakSide::Below : PeakSide::Above, restFlags);
    if (!peak || peak->index + 1 >= std::int32_t(rest.size()))
        return std::nullopt;
    // The decay under the vertex, between the two points around it.
    const std::int32_t k = reverse.leg.first + peak->index;
    const double e0 = points[std::size_t(k)].Potential;
    const std::int32_t next = peak->potential * s > e0 * s ? k - 1 : k + 1;
    const double e1 = points[std::size_t(next)].Potential;
    const double w = e1 == e0 ? 0 : (peak->potential - e0) / (e1 - e0);
    PeakFit fit = *peak;
    fit.index = k;
    fit.baseline = (1 - w) * under(k) + w * under(next);
    fit.current = fit.baseline + peak->height();
    return fit;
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
    const std::int32_t skip = std::max(2, after.size() / 50);
    TurnCurrents currents;
    currents.before = atTurn(std::max(before.first, turn - tail), turn).value_or(atPoint);
    currents.after =
        atTurn(after.first + skip, std::min(after.first + std::max(2 * skip, skip + 4), after.last))
            .value_or(currents.before);
    return currents;
}

ReadPeak PeakAfterTurn(std::span<const DataPoint> points, const ReadPeak &previous,
                       const LegPeak &next, std::span<const std::uint8_t> flags)
{
    ReadPeak read{next, previous.background};
    read.background.intercept += CurrentsAtTurn(points, previous.peak.leg, next.leg, flags).jump();
    const double past = std::fabs(points[std::size_t(previous.peak.leg.last)].Potential -
                                  previous.peak.fit.potential);
    if (past > kNicholsonRange) {
        if (const std::optional<PeakFit> fit =
                DecayReverse(points, previous, next, read.background, flags)) {
            read.peak.fit = *fit;
            return read;
        }
    }
    read.peak.fit = NicholsonReverse(points, previous, next, read.background, flags);
    return read;
}

} // namespace redox
