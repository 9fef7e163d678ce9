#include "analysis/CyclePeaks.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redox
{

std::vector<SweepLeg> SplitLegs(std::span<const DataPoint> points, std::int32_t from,
                                std::int32_t to)
{
    std::vector<SweepLeg> legs;
    if (from < 0 || to < from || std::size_t(to) >= points.size())
        return legs;
    SweepLeg leg{from, from, 0};
    for (std::int32_t j = from + 1; j <= to; ++j) {
        const double step = points[std::size_t(j)].Potential - points[std::size_t(j - 1)].Potential;
        const int direction = step > 0 ? 1 : step < 0 ? -1 : 0;
        if (direction != 0 && leg.direction != 0 && direction != leg.direction) {
            legs.push_back(leg);
            // The turning point ends one leg and starts the next.
            leg = {j - 1, j, direction};
            continue;
        }
        if (leg.direction == 0)
            leg.direction = direction;
        leg.last = j;
    }
    legs.push_back(leg);
    return legs;
}

std::optional<Foot> LegFoot(std::span<const DataPoint> points, const SweepLeg &leg)
{
    const std::int32_t n = leg.size();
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
    const double slope = see > 0 ? sei / see : 0;
    foot.line = {slope, meanI - slope * meanE};
    double sr = 0;
    for (std::int32_t j = foot.first; j <= foot.last; ++j) {
        const DataPoint &p = points[std::size_t(j)];
        const double r = p.Current - foot.line.at(p.Potential);
        sr += r * r;
    }
    foot.noise = std::sqrt(sr / length);
    return foot;
}

std::optional<LegPeak> MainPeakOfLeg(std::span<const DataPoint> points, const SweepLeg &leg)
{
    if (leg.direction == 0)
        return std::nullopt;
    const std::optional<Foot> foot = LegFoot(points, leg);
    if (!foot)
        return std::nullopt;
    const PeakSide side = leg.direction > 0 ? PeakSide::Above : PeakSide::Below;
    const std::optional<PeakFit> fit = FindPeak(points, foot->last + 1, leg.last, foot->line, side);
    if (!fit || fit->index >= leg.last)
        return std::nullopt;

    const double height = std::fabs(fit->height());
    const DataPoint &top = points[std::size_t(fit->index)];
    const double topDistance = std::fabs(top.Current - foot->line.at(top.Potential));
    if (!(topDistance > 5 * foot->noise))
        return std::nullopt;
    double lowestAfter = std::numeric_limits<double>::infinity();
    for (std::int32_t j = fit->index + 1; j <= leg.last; ++j) {
        const DataPoint &p = points[std::size_t(j)];
        lowestAfter =
            std::min(lowestAfter, leg.direction * (p.Current - foot->line.at(p.Potential)));
    }
    if (!(topDistance - lowestAfter >= std::max(0.02 * height, 3 * foot->noise)))
        return std::nullopt;
    return LegPeak{leg, *foot, *fit};
}

namespace
{

// The main peak of one direction among the legs of a cycle: the tallest.
std::optional<LegPeak> TallestPeak(std::span<const DataPoint> points,
                                   const std::vector<SweepLeg> &legs, int direction)
{
    std::optional<LegPeak> best;
    for (const SweepLeg &leg : legs) {
        if (leg.direction != direction)
            continue;
        const std::optional<LegPeak> peak = MainPeakOfLeg(points, leg);
        if (peak && (!best || std::fabs(peak->fit.height()) > std::fabs(best->fit.height())))
            best = peak;
    }
    return best;
}

// Where the turn lies within this distance past the forward peak, Nicholson's
// equation holds (to about 1 % on a simulated couple); further out it reads
// several per cent high, and the forward tail has decayed long enough to be
// extrapolated instead.
constexpr double kNicholsonRange = 0.25; // V

// The current beside the faradaic one after the turn: the forward foot's
// line (the converter's zero and any background) shifted by the jump the
// current makes at the turn, where the charging current changes sign while
// the faradaic current runs on. The jump is read between the turning point
// and the reverse leg's first points (past its transient) carried back to
// the turn by a straight line.
Baseline ReverseBackground(std::span<const DataPoint> points, const LegPeak &forward,
                           const SweepLeg &reverse)
{
    Baseline line = forward.foot.line;
    const std::int32_t turn = forward.leg.last;
    const std::int32_t skip = std::max(2, reverse.size() / 50);
    const std::int32_t from = reverse.first + skip, to = std::min(from + 4, reverse.last);
    if (to - from < 2)
        return line;
    double n = 0, st = 0, si = 0, stt = 0, sti = 0;
    for (std::int32_t j = from; j <= to; ++j) {
        const double t = j - turn, i = points[std::size_t(j)].Current;
        n += 1, st += t, si += i, stt += t * t, sti += t * i;
    }
    const double slope = (n * sti - st * si) / (n * stt - st * st);
    const double atTurn = (si - slope * st) / n;
    line.intercept += atTurn - points[std::size_t(turn)].Current;
    return line;
}

// The reverse peak by Nicholson's equation for the switching point:
//   |ip,rev / ip,fwd| = ip,rev0 / ip,fwd + 0.485 isp0 / ip,fwd + 0.086
// with ip,rev0 the reverse peak and isp0 the current at the turn, each
// counted from the current beside the faradaic one on its own side of the
// turn.
PeakFit NicholsonReverse(std::span<const DataPoint> points, const LegPeak &forward,
                         const LegPeak &reverse)
{
    const double s = forward.leg.direction;
    const Baseline &charging = forward.foot.line;
    const Baseline background = ReverseBackground(points, forward, reverse.leg);
    const double forwardHeight = s * forward.fit.height();
    const DataPoint &turn = points[std::size_t(forward.leg.last)];
    const double switching = s * (turn.Current - charging.at(turn.Potential));
    const std::optional<PeakFit> total =
        FindPeak(points, reverse.leg.first + 1, reverse.leg.last, Baseline{},
                 s > 0 ? PeakSide::Below : PeakSide::Above);
    const PeakFit &top = total ? *total : reverse.fit;
    const double reverse0 = -s * (top.current - background.at(top.potential));
    const double ratio = reverse0 / forwardHeight + 0.485 * switching / forwardHeight + 0.086;

    PeakFit fit = top;
    fit.baseline = fit.current + s * ratio * forwardHeight;
    return fit;
}

// The reverse peak over the forward current continued past the turn. Far
// beyond its wave the forward current is held by diffusion alone and falls
// as one over the square root of the time from some moment t0, so 1 / i^2 is
// a straight line in time: fitted over the second half of the way from the
// forward peak to the turn, it carries the decay on under the reverse peak.
// Points are equally spaced in time, so their index stands for the time.
std::optional<PeakFit> DecayReverse(std::span<const DataPoint> points, const LegPeak &forward,
                                    const LegPeak &reverse)
{
    const double s = forward.leg.direction;
    const Baseline &charging = forward.foot.line;
    const Baseline background = ReverseBackground(points, forward, reverse.leg);
    const std::int32_t turn = forward.leg.last;
    const std::int32_t from = forward.fit.index + (turn - forward.fit.index) / 2;
    if (turn - from < 5)
        return std::nullopt;
    double n = 0, st = 0, sy = 0, stt = 0, sty = 0;
    for (std::int32_t j = from; j <= turn; ++j) {
        const DataPoint &p = points[std::size_t(j)];
        const double i = s * (p.Current - charging.at(p.Potential));
        if (!(i > 0))
            return std::nullopt;
        const double t = j - turn, y = 1 / (i * i);
        n += 1, st += t, sy += y, stt += t * t, sty += t * y;
    }
    const double slope = (n * sty - st * sy) / (n * stt - st * st);
    const double intercept = (sy - slope * st) / n;
    if (!(slope > 0) || !(intercept > 0))
        return std::nullopt;
    // The total current the reverse leg would carry without its own wave.
    const auto under = [&](std::int32_t j) {
        const DataPoint &p = points[std::size_t(j)];
        return s / std::sqrt(intercept + slope * (j - turn)) + background.at(p.Potential);
    };
    std::vector<DataPoint> rest;
    for (std::int32_t j = reverse.leg.first; j <= reverse.leg.last; ++j)
        rest.push_back(
            {points[std::size_t(j)].Potential, points[std::size_t(j)].Current - under(j)});
    const std::optional<PeakFit> peak = FindPeak(rest, 1, std::int32_t(rest.size()) - 1, Baseline{},
                                                 s > 0 ? PeakSide::Below : PeakSide::Above);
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

PeakFit ReversePeak(std::span<const DataPoint> points, const LegPeak &forward,
                    const LegPeak &reverse)
{
    const double past =
        std::fabs(points[std::size_t(forward.leg.last)].Potential - forward.fit.potential);
    if (past > kNicholsonRange) {
        if (const std::optional<PeakFit> fit = DecayReverse(points, forward, reverse))
            return *fit;
    }
    return NicholsonReverse(points, forward, reverse);
}

CyclePeaks PeaksOfCycle(std::span<const DataPoint> points, int cycle, std::int32_t from,
                        std::int32_t to)
{
    CyclePeaks result;
    result.cycle = cycle;
    const std::vector<SweepLeg> legs = SplitLegs(points, from, to);
    std::optional<LegPeak> anodic = TallestPeak(points, legs, +1);
    std::optional<LegPeak> cathodic = TallestPeak(points, legs, -1);
    result.anodicFirst = !cathodic || (anodic && anodic->fit.index < cathodic->fit.index);
    if (anodic && cathodic) {
        if (result.anodicFirst)
            cathodic->fit = ReversePeak(points, *anodic, *cathodic);
        else
            anodic->fit = ReversePeak(points, *cathodic, *anodic);
    }
    if (anodic)
        result.anodic = anodic->fit;
    if (cathodic)
        result.cathodic = cathodic->fit;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    result.halfWave = result.separation = result.ratio = nan;
    if (anodic && cathodic) {
        result.halfWave = 0.5 * (result.anodic->potential + result.cathodic->potential);
        result.separation = result.anodic->potential - result.cathodic->potential;
        result.ratio = std::fabs(result.anodic->height() / result.cathodic->height());
    }
    return result;
}

} // namespace

std::vector<CyclePeaks> PeaksPerCycle(std::span<const DataPoint> points,
                                      std::span<const std::uint8_t> cycles)
{
    std::vector<CyclePeaks> result;
    const std::size_t count = std::min(points.size(), cycles.size());
    std::size_t begin = 0;
    while (begin < count) {
        std::size_t end = begin;
        while (end + 1 < count && cycles[end + 1] == cycles[begin])
            ++end;
        result.push_back(
            PeaksOfCycle(points, cycles[begin], std::int32_t(begin), std::int32_t(end)));
        begin = end + 1;
    }
    return result;
}

QString PeakTableText(const std::vector<CyclePeaks> &peaks, double unitFactor,
                      const QString &unitText, int potentialDigits, int currentDigits)
{
    const QString tab = QStringLiteral("\t");
    const QString i = QStringLiteral(" / ") + unitText;
    QString text = QStringLiteral("Cycle\tEpa / mV\tipa") + i + QStringLiteral("\tEpc / mV\tipc") +
                   i + QStringLiteral("\tE1/2 / mV\tdEp / mV\t|ipa/ipc|\r\n");
    const auto mv = [&](double volts) {
        return std::isfinite(volts) ? FixedText(volts * 1000, potentialDigits) : QString();
    };
    for (const CyclePeaks &c : peaks) {
        text += QString::number(c.cycle);
        for (const std::optional<PeakFit> &p : {c.anodic, c.cathodic}) {
            text += tab + (p ? mv(p->potential) : QString());
            text += tab + (p ? FixedText(p->height() / unitFactor, currentDigits) : QString());
        }
        text += tab + mv(c.halfWave) + tab + mv(c.separation) + tab +
                (std::isfinite(c.ratio) ? FixedText(c.ratio, 2) : QString());
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace redox
