#pragma once

#include "electrochem/Cell.h"

#include <cmath>
#include <vector>

namespace redox::electrochem::test
{

// Drives a cell the way a measurement run does: the potential steps at a
// fixed period, the current is read at a fixed spacing in between, and the
// readings of each step are averaged into one point. Point k takes every
// reading after point k-1 up to and including the first one past its due time.
struct StaircasePoint {
    double potential;
    double current;
};

// Steps `cell` through the potentials `e`, one per `period`, reading it every
// `spacing` seconds; point k takes every reading after point k-1 up to and
// including the first one past its due time, or with `endOfStep` that last
// reading alone, as an instrument that samples at the end of each step.
inline std::vector<StaircasePoint> RunStaircase(Cell &cell, const std::vector<double> &e,
                                                double period, double spacing, double t0 = 0,
                                                bool endOfStep = false)
{
    std::vector<StaircasePoint> points;
    double t = t0;
    cell.applyPotential(t, e[0]);
    cell.setConnected(t, true);
    for (std::size_t k = 0; k < e.size(); ++k) {
        double sum = 0, last = 0;
        int count = 0;
        do {
            t += spacing;
            last = cell.current(t);
            sum += last;
            ++count;
        } while (t <= t0 + (k + 1) * period);
        points.push_back({e[k], endOfStep ? last : sum / count});
        if (k + 1 < e.size())
            cell.applyPotential(t, e[k + 1]);
    }
    return points;
}

struct Staircase {
    double start = 0;       // V
    double vertex = 0.8;    // V
    double step = 0.001;    // V
    double speed = 0.1;     // V/s
    double spacing = 40e-6; // s between readings
    double t0 = 0;          // when the potentiostat switches on

    std::vector<double> potentials() const
    {
        std::vector<double> e;
        const int n = int(std::lround(std::abs(vertex - start) / step));
        const double dir = vertex >= start ? step : -step;
        for (int k = 0; k <= n; ++k)
            e.push_back(start + k * dir);
        for (int k = n - 1; k >= 0; --k)
            e.push_back(start + k * dir);
        return e;
    }

    std::vector<StaircasePoint> run(Cell &cell) const
    {
        return RunStaircase(cell, potentials(), step / speed, spacing, t0);
    }
};

// The largest anodic and the largest cathodic point.
struct Peaks {
    StaircasePoint anodic{0, -INFINITY};
    StaircasePoint cathodic{0, INFINITY};
};

inline Peaks FindPeaks(const std::vector<StaircasePoint> &points)
{
    Peaks p;
    for (const StaircasePoint &x : points) {
        if (x.current > p.anodic.current)
            p.anodic = x;
        if (x.current < p.cathodic.current)
            p.cathodic = x;
    }
    return p;
}

} // namespace redox::electrochem::test
