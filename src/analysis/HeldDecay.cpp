#include "analysis/HeldDecay.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// The most blocks of points the history and the time after the turn are
// read in together: the work grows with their square.
constexpr std::int64_t kMostBlocks = 4000;

// A stretch of time, in periods, over which the current is taken as even.
struct Block {
    double from = 0;
    double to = 0;
    double current = 0;

    // Its share of the semi-integral at time t (without 1/sqrt(pi)):
    // current * (sqrt(t - from) - sqrt(t - to)), written so that it keeps its
    // digits long after the block.
    double at(double t) const
    {
        return current * (to - from) / (std::sqrt(t - from) + std::sqrt(t - to));
    }
};

} // namespace

std::vector<double> HeldCurrent(std::span<const double> faradaic, std::int32_t count)
{
    if (count <= 0)
        return {};
    const std::int64_t history = std::int64_t(faradaic.size());
    if (history == 0)
        return std::vector<double>(std::size_t(count), 0.0);
    const std::int64_t size =
        std::max<std::int64_t>(1, (history + count + kMostBlocks - 1) / kMostBlocks);

    // Point j is the mean current over the period [j, j + 1); the turn's
    // period ends at `turn`. The blocks end at the turn.
    const double turn = double(history);
    std::vector<Block> past;
    for (std::int64_t end = history; end > 0; end -= size) {
        const std::int64_t start = std::max<std::int64_t>(0, end - size);
        double sum = 0;
        for (std::int64_t j = start; j < end; ++j)
            sum += faradaic[std::size_t(j)];
        past.push_back({double(start), double(end), sum / double(end - start)});
    }
    double level = 0;
    for (const Block &k : past)
        level += k.at(turn);

    // Block by block after the turn, the current that keeps the level.
    std::vector<Block> after;
    for (std::int64_t from = 0; from < count; from += size) {
        const std::int64_t to = std::min<std::int64_t>(count, from + size);
        const double t = turn + double(to);
        double sum = 0;
        for (const Block &k : past)
            sum += k.at(t);
        for (const Block &k : after)
            sum += k.at(t);
        after.push_back({turn + double(from), t, (level - sum) / std::sqrt(double(to - from))});
    }

    // Each point's current, straight between the blocks' middles.
    std::vector<double> held(static_cast<std::size_t>(count));
    const auto middle = [&](std::size_t m) { return 0.5 * (after[m].from + after[m].to); };
    for (std::int64_t p = 0; p < count; ++p) {
        if (after.size() == 1) {
            held[std::size_t(p)] = after[0].current;
            continue;
        }
        const double t = turn + double(p) + 0.5;
        const std::size_t m = std::min(std::size_t(p / size), after.size() - 1);
        const std::size_t lo = t < middle(m) ? (m > 0 ? m - 1 : 0) : std::min(m, after.size() - 2);
        const double w = (t - middle(lo)) / (middle(lo + 1) - middle(lo));
        held[std::size_t(p)] = (1 - w) * after[lo].current + w * after[lo + 1].current;
    }
    return held;
}

} // namespace redox
