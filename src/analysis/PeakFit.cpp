#include "analysis/PeakFit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace redox
{

Baseline Baseline::through(const DataPoint &a, const DataPoint &b)
{
    if (a.Potential == b.Potential)
        return {0, 0.5 * (a.Current + b.Current)};
    const double slope = (b.Current - a.Current) / (b.Potential - a.Potential);
    return {slope, a.Current - slope * a.Potential};
}

namespace
{

struct Vertex {
    double x = 0;
    double y = 0;
};

// Sums of x^k (k < 5) and of x^k y (k < 3), for least-squares lines and
// parabolas through (x, y).
void PowerSums(std::span<const double> x, std::span<const double> y, double s[5], double t[3])
{
    for (std::size_t i = 0; i < x.size(); ++i) {
        double xn = 1;
        for (int k = 0; k < 5; ++k) {
            s[k] += xn;
            if (k < 3)
                t[k] += xn * y[i];
            xn *= x[i];
        }
    }
}

// Vertex of the least-squares parabola through (x, y); nothing when the
// points do not bend toward `sign`.
std::optional<Vertex> ParabolaVertex(std::span<const double> x, std::span<const double> y,
                                     double sign)
{
    double s[5] = {}, t[3] = {};
    PowerSums(x, y, s, t);
    // Normal equations for y = a + b x + c x^2, by Cramer's rule.
    const auto det = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double m[3][3] = {{s[0], s[1], s[2]}, {s[1], s[2], s[3]}, {s[2], s[3], s[4]}};
    double mb[3][3], mc[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            mb[r][c] = c == 1 ? t[r] : m[r][c];
            mc[r][c] = c == 2 ? t[r] : m[r][c];
        }
    const double d = det(m);
    if (d == 0 || !std::isfinite(d))
        return std::nullopt;
    double ma[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            ma[r][c] = c == 0 ? t[r] : m[r][c];
    const double a = det(ma) / d;
    const double b = det(mb) / d;
    const double c = det(mc) / d;
    if (!(c * sign < 0))
        return std::nullopt;
    return Vertex{-b / (2 * c), a - b * b / (4 * c)};
}

} // namespace

namespace
{

// Half-width of the neighbourhood the top is chosen by: several converter
// codes of the potential at the usual ranges, well inside the rounded top.
constexpr double kTopSpan = 0.5 * kPeakWindow; // V

// How often the window may move onto the parabola's vertex; it settles
// after one or two moves.
constexpr int kCentringPasses = 4;

double Median3(double a, double b, double c)
{
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// How far a point stands out with its neighbours' consent: the median of it
// and its two neighbours; at the ends, the lesser of it and its one
// neighbour. A one-point spike stands out alone and so does not count.
double Median3At(const std::vector<double> &w, std::size_t k)
{
    const std::size_t n = w.size();
    if (n < 3)
        return w[k];
    if (k == 0)
        return std::min(w[0], w[1]);
    if (k + 1 == n)
        return std::min(w[k], w[k - 1]);
    return Median3(w[k - 1], w[k], w[k + 1]);
}

// The point whose neighbourhood within kTopSpan in potential stands out
// furthest on average (each point counted by Median3At), and that average.
// Measured in potential, not in points: at a step finer than the
// converter's, the current saws up and down at every code the potential
// moves by, and potentials saved at a coarser resolution than the step
// repeat, so that the single highest point lands on a tooth anywhere along
// the flat top of the wave.
std::pair<std::size_t, double> SmoothedTop(const std::vector<double> &w,
                                           const std::function<double(std::size_t)> &potential)
{
    const std::size_t n = w.size();
    std::vector<double> sum(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k)
        sum[k + 1] = sum[k] + Median3At(w, k);
    std::size_t best = 0, lo = 0, hi = 0;
    double bestMean = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < n; ++k) {
        hi = std::max(hi, k);
        while (hi + 1 < n && std::fabs(potential(hi + 1) - potential(k)) <= kTopSpan)
            ++hi;
        while (lo < k && std::fabs(potential(lo) - potential(k)) > kTopSpan)
            ++lo;
        const double mean = (sum[hi + 1] - sum[lo]) / double(hi + 1 - lo);
        if (mean > bestMean) {
            bestMean = mean;
            best = k;
        }
    }
    return {best, bestMean};
}

// The vertex of the parabola through (x, y), without the one point, if any,
// that stands far off its neighbours: a spike would pull the vertex to it.
std::optional<Vertex> RobustVertex(const std::vector<double> &x, const std::vector<double> &y,
                                   double sign)
{
    std::optional<Vertex> vertex = ParabolaVertex(x, y, sign);
    if (x.size() < 6)
        return vertex;
    // Residuals from the straight line through the points: a rounded top
    // leaves them smooth from one point to the next, a spike does not.
    double s[5] = {}, t[3] = {};
    PowerSums(x, y, s, t);
    const double d = s[0] * s[2] - s[1] * s[1];
    const double slope = d != 0 ? (s[0] * t[1] - s[1] * t[0]) / d : 0;
    const double level = (t[0] - slope * s[1]) / s[0];
    std::vector<double> residual(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        residual[i] = y[i] - level - slope * x[i];
    std::vector<double> spread(residual.size());
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double centre = median(residual);
    for (std::size_t i = 0; i < residual.size(); ++i)
        spread[i] = std::fabs(residual[i] - centre);
    const double mad = median(spread);
    std::size_t worst = 0;
    for (std::size_t i = 1; i < spread.size(); ++i)
        if (spread[i] > spread[worst])
            worst = i;
    const double before = worst > 0 ? spread[worst - 1] : spread[worst + 1];
    const double after = worst + 1 < spread.size() ? spread[worst + 1] : spread[worst - 1];
    if (!(spread[worst] > 8 * mad && spread[worst] > 4 * std::max(before, after)))
        return vertex;
    std::vector<double> xs = x, ys = y;
    xs.erase(xs.begin() + std::ptrdiff_t(worst));
    ys.erase(ys.begin() + std::ptrdiff_t(worst));
    return ParabolaVertex(xs, ys, sign);
}

} // namespace

std::optional<PeakFit> FindPeak(std::span<const DataPoint> points, std::int32_t from,
                                std::int32_t to, const Baseline &baseline, PeakSide side,
                                std::span<const std::uint8_t> flags)
{
    const std::int64_t lo = std::min(from, to);
    const std::int64_t hi = std::max(from, to);
    if (lo < 0 || hi >= std::int64_t(points.size()))
        return std::nullopt;
    const auto distance = [&](std::int64_t j) {
        const DataPoint &p = points[std::size_t(j)];
        return p.Current - baseline.at(p.Potential);
    };
    const auto weight = [&](double r) {
        switch (side) {
        case PeakSide::Above:
            return r;
        case PeakSide::Below:
            return -r;
        case PeakSide::Either:
            break;
        }
        return std::fabs(r);
    };
    const auto flagged = [&](std::int64_t j) {
        return std::size_t(j) < flags.size() && flags[std::size_t(j)] != 0;
    };

    // The points read, in order, and each one's standing out.
    std::vector<std::int64_t> kept;
    for (std::int64_t j = lo; j <= hi; ++j)
        if (!flagged(j))
            kept.push_back(j);
    if (kept.empty())
        return std::nullopt;
    std::vector<double> w(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
        w[k] = weight(distance(kept[k]));
    const auto potentialOf = [&](std::size_t k) { return points[std::size_t(kept[k])].Potential; };

    const auto [topK, standing] = SmoothedTop(w, potentialOf);
    if (!(standing > 0))
        return std::nullopt;
    const std::int64_t top = kept[topK];
    // The side the parabola has to bend toward.
    const double sign = side == PeakSide::Either  ? (distance(top) > 0 ? 1 : -1)
                        : side == PeakSide::Above ? 1
                                                  : -1;

    const DataPoint &peak = points[std::size_t(top)];
    PeakFit fit{std::int32_t(top), peak.Potential, peak.Current, baseline.at(peak.Potential)};

    // The parabola through the window around the top, moved onto its own
    // vertex until it stays put: a window that is not centred on the vertex
    // leans the parabola toward the steeper side of the wave.
    std::size_t centreK = topK;
    double centre = peak.Potential;
    for (int pass = 0; pass < kCentringPasses; ++pass) {
        std::size_t first = centreK, last = centreK;
        while (first > 0 &&
               (first == centreK || std::fabs(potentialOf(first - 1) - centre) <= kPeakWindow))
            --first;
        while (last + 1 < kept.size() &&
               (last == centreK || std::fabs(potentialOf(last + 1) - centre) <= kPeakWindow))
            ++last;
        if (first == centreK || last == centreK)
            break;
        std::vector<double> x, y;
        double xMin = 0, xMax = 0;
        for (std::size_t k = first; k <= last; ++k) {
            const double dx = potentialOf(k) - centre;
            x.push_back(dx / kPeakWindow);
            y.push_back(distance(kept[k]));
            xMin = std::min(xMin, dx);
            xMax = std::max(xMax, dx);
        }
        const std::optional<Vertex> vertex = RobustVertex(x, y, sign);
        if (!vertex)
            break;
        const double offset = vertex->x * kPeakWindow;
        if (!(offset >= xMin && offset <= xMax))
            break;
        fit.potential = centre + offset;
        fit.baseline = baseline.at(fit.potential);
        fit.current = fit.baseline + vertex->y;
        // The point nearest the vertex centres the next window.
        std::size_t nearest = first;
        for (std::size_t k = first; k <= last; ++k)
            if (std::fabs(potentialOf(k) - fit.potential) <
                std::fabs(potentialOf(nearest) - fit.potential))
                nearest = k;
        fit.index = std::int32_t(kept[nearest]);
        if (nearest == centreK || potentialOf(nearest) == centre)
            break;
        centreK = nearest;
        centre = potentialOf(nearest);
    }
    return fit;
}

std::optional<PeakFit> PeakBetweenMarkers(const DataSet &data, std::int32_t first,
                                          std::int32_t second)
{
    const std::int64_t count =
        std::min<std::int64_t>(std::max(data.PointCount, 0), std::int64_t(data.Points.size()));
    const auto valid = [&](std::int32_t i) { return i >= 0 && i < count; };
    if (!valid(first) || !valid(second) || std::abs(std::int64_t(first) - second) < 2)
        return std::nullopt;
    const std::span<const DataPoint> points(data.Points.data(), std::size_t(count));
    const Baseline line =
        Baseline::through(points[std::size_t(first)], points[std::size_t(second)]);
    const std::int32_t lo = std::min(first, second) + 1;
    const std::int32_t hi = std::max(first, second) - 1;
    return FindPeak(points, lo, hi, line, PeakSide::Either);
}

} // namespace redox
