#pragma once

#include <algorithm>
#include <cmath>

namespace redox::electrochem
{

// Rate constants beyond exp(300) make no difference any more (the surface is
// at its Nernst ratio long before), and the cap keeps every product finite.
inline constexpr double kExpLimit = 300;

// Below exp(-50) a decaying charge (the double layer's, a film's) is gone.
inline constexpr double kChargeCutoff = 50;

inline double clampedExp(double x)
{
    return std::exp(std::clamp(x, -kExpLimit, kExpLimit));
}

} // namespace redox::electrochem
