#pragma once

#include "Staircase.h"

#include <cmath>
#include <vector>

namespace redox::electrochem::test
{

// Readings of a voltammogram's branches that the mechanisms are judged by.
// `points` is one cycle that turns once: the forward branch up to the largest
// (or smallest) potential, the reverse branch after it.
struct Branches {
    std::vector<StaircasePoint> forward, reverse;
};

inline Branches Split(const std::vector<StaircasePoint> &points)
{
    std::size_t turn = 0;
    const bool up = points[1].potential > points[0].potential;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (up ? points[k].potential > points[turn].potential
               : points[k].potential < points[turn].potential)
            turn = k;
    }
    Branches b;
    b.forward.assign(points.begin(), points.begin() + long(turn) + 1);
    b.reverse.assign(points.begin() + long(turn) + 1, points.end());
    return b;
}

// The largest |current| on a branch, and where, refined by a parabola
// through its neighbours.
inline StaircasePoint Peak(const std::vector<StaircasePoint> &branch, double sign)
{
    std::size_t k = 1;
    for (std::size_t i = 1; i + 1 < branch.size(); ++i) {
        if (sign * branch[i].current > sign * branch[k].current)
            k = i;
    }
    const double a = branch[k - 1].current, b = branch[k].current, c = branch[k + 1].current;
    const double den = a - 2 * b + c;
    const double shift = den != 0 ? 0.5 * (a - c) / den : 0;
    const double step = branch[k + 1].potential - branch[k].potential;
    return {branch[k].potential + shift * step, b - 0.25 * (a - c) * shift};
}

// The width of the peak at half its height (V), crossings interpolated.
inline double HalfWidth(const std::vector<StaircasePoint> &branch, double sign)
{
    const StaircasePoint top = Peak(branch, sign);
    const double half = 0.5 * top.current;
    std::vector<double> crossings;
    for (std::size_t i = 1; i < branch.size(); ++i) {
        const double a = sign * (branch[i - 1].current - half);
        const double b = sign * (branch[i].current - half);
        if ((a < 0) != (b < 0)) {
            const double w = a / (a - b);
            crossings.push_back(branch[i - 1].potential +
                                w * (branch[i].potential - branch[i - 1].potential));
        }
    }
    return crossings.size() >= 2 ? std::abs(crossings.back() - crossings.front()) : NAN;
}

} // namespace redox::electrochem::test
