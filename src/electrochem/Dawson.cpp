#include "electrochem/Dawson.h"

#include <array>
#include <cmath>

namespace redox::electrochem
{

namespace
{

// Rybicki's sum with spacing h converges like exp(-(pi / 2h)^2); at h = 0.2
// that is far below rounding, and the terms beyond n = 20 vanish.
constexpr double kH = 0.2;
constexpr int kTerms = 20;

const std::array<double, kTerms + 1> &rybickiWeights()
{
    static const std::array<double, kTerms + 1> w = [] {
        std::array<double, kTerms + 1> c{};
        for (int i = 1; i <= kTerms; ++i) {
            const double a = (2.0 * i - 1.0) * kH;
            c[i] = std::exp(-a * a);
        }
        return c;
    }();
    return w;
}

} // namespace

double Dawson(double x)
{
    const double ax = std::abs(x);
    const double sign = x < 0 ? -1 : 1;
    if (ax < 0.2) {
        // Maclaurin series: x * sum (-2 x^2)^k / (1 * 3 * ... * (2k + 1)).
        const double x2 = x * x;
        double term = x, sum = x;
        for (int k = 1; k < 12; ++k) {
            term *= -2 * x2 / (2 * k + 1);
            sum += term;
        }
        return sum;
    }
    if (ax > 50) {
        // Asymptotic series 1/(2x) * sum (2k - 1)!! / (2x^2)^k.
        const double r = 1 / (2 * ax * ax);
        double term = 1, sum = 1;
        for (int k = 1; k < 8; ++k) {
            term *= (2 * k - 1) * r;
            sum += term;
        }
        return sign * sum / (2 * ax);
    }
    const auto &c = rybickiWeights();
    const int n0 = 2 * int(0.5 * ax / kH + 0.5);
    const double xp = ax - n0 * kH;
    double e1 = std::exp(2 * xp * kH);
    const double e2 = e1 * e1;
    double d1 = n0 + 1, d2 = d1 - 2;
    double sum = 0;
    for (int i = 1; i <= kTerms; ++i, d1 += 2, d2 -= 2, e1 *= e2)
        sum += c[i] * (e1 / d1 + 1 / (d2 * e1));
    return sign * 0.56418958354775628 * std::exp(-xp * xp) * sum; // 1/sqrt(pi)
}

} // namespace redox::electrochem
