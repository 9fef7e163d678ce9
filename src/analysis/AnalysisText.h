#pragma once

#include <QString>
#include <array>
#include <cmath>

namespace redox {

// One entry of a unit table: how many base units one display unit holds and
// the text written after the number (with its leading blank).
struct AnalysisUnit {
    double scale;
    const char *text;
};

// The first unit, from the top, whose scale the magnitude reaches; the last
// one when it reaches none (so zero and the tiniest values land there).
template <std::size_t N>
const AnalysisUnit &PickAnalysisUnit(const std::array<AnalysisUnit, N> &units, double value)
{
    for (std::size_t j = 0; j + 1 < N; ++j) {
        if (std::fabs(value) >= units[j].scale)
            return units[j];
    }
    return units[N - 1];
}

// Decimals of a scaled analysis result: three up to 10, two up to 100, one
// above.
inline int AnalysisDecimals(double scaled)
{
    const double magnitude = std::fabs(scaled);
    if (magnitude <= 10)
        return 3;
    if (magnitude <= 100)
        return 2;
    return 1;
}

} // namespace redox
