/*
 * Checks that each of the seven overlay colours lies far enough, in CIELAB distance, from the
 * plain blue curve colour, from each of cycles 1 to 7, and from every other overlay colour.
 */
#include "graph/CurvePalette.h"

#include <gtest/gtest.h>

#include <QColor>
#include <array>
#include <cmath>

namespace redox
{
namespace
{

// CIELAB from sRGB (D65): equal distances look about equally different.
std::array<double, 3> Lab(const QColor &c)
{
    // Undoes the sRGB gamma so the matrix below works on linear light, with a straight piece for
    // the darkest channel values.
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.redF()), g = linear(c.greenF()), b = linear(c.blueF());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // Near black the cube root gives way to a straight line, which keeps the slope finite at zero.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const QColor &a, const QColor &b)
{
    const auto p = Lab(a), q = Lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The cyan overlay that passed for cycle 1's blue stood 25 apart from it.
TEST(CurvePalette, OverlayColoursStandWellApartFromCyclesTheCurveAndOneAnother)
{
    for (int k = 0; k < 7; ++k) {
        EXPECT_GE(Distance(OverlayColor(k), QColor(0, 0, 255)), 30) << k;
        for (int cycle = 1; cycle <= 7; ++cycle)
            EXPECT_GE(Distance(OverlayColor(k), CycleColor(cycle)), 30) << k << " " << cycle;
        // Overlays are held only to 25 from one another, looser than the 30 they need from blue
        // and from the cycles.
        for (int other = k + 1; other < 7; ++other)
            EXPECT_GE(Distance(OverlayColor(k), OverlayColor(other)), 25) << k << " " << other;
    }
}

} // namespace
} // namespace redox
