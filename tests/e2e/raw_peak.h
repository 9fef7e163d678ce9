#pragma once

#include "measurement/DataSet.h"

#include <algorithm>
#include <cstddef>

namespace redox::test
{

// The vertex of a least-squares parabola through the points within ten steps
// of the largest one: a reversible peak is flat to within a converter count
// over several millivolts, so the single largest point wanders; the fit is
// how a peak potential is read off a measured curve.
inline double PeakPotential(const DataSet &data, int top, int from, int to)
{
    double s[5] = {}, t[3] = {};
    const double e0 = data.Points[static_cast<size_t>(top)].Potential;
    for (int i = std::max(from, top - 10); i <= std::min(to, top + 10); ++i) {
        const double x = data.Points[static_cast<size_t>(i)].Potential - e0;
        const double y = data.Points[static_cast<size_t>(i)].Current;
        double xn = 1;
        for (int k = 0; k < 5; ++k) {
            s[k] += xn;
            if (k < 3)
                t[k] += xn * y;
            xn *= x;
        }
    }
    // Normal equations for y = a + b x + c x^2, solved by Cramer's rule.
    const double m[3][3] = {{s[0], s[1], s[2]}, {s[1], s[2], s[3]}, {s[2], s[3], s[4]}};
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double mb[3][3], mc[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            mb[r][c] = c == 1 ? t[r] : m[r][c];
            mc[r][c] = c == 2 ? t[r] : m[r][c];
        }
    const double d = det(m);
    return e0 - det(mb) / d / (2 * det(mc) / d);
}

} // namespace redox::test
