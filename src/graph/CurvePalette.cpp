#include "graph/CurvePalette.h"

#include <array>

namespace redox
{

namespace
{

constexpr std::array<QRgb, 7> kCycleColors{
    0x0072B2, // blue
    0xD55E00, // vermillion
    0x009E73, // bluish green
    0xCC79A7, // reddish purple
    0xE69F00, // orange
    0x56B4E9, // sky blue
    0x000000, // black
};

// Muted tones apart from the cycle colours, so a reference curve is never
// taken for a cycle of the measurement.
constexpr std::array<QRgb, 7> kOverlayColors{
    0x8C564B, // brown
    0x7F7F7F, // grey
    0x9467BD, // purple
    0xBCBD22, // olive
    0x17BECF, // cyan
    0xD62728, // red
    0x2CA02C, // green
};

template <std::size_t N> QColor Pick(const std::array<QRgb, N> &colors, int index)
{
    const int n = int(N);
    return QColor::fromRgb(colors[std::size_t(((index % n) + n) % n)]);
}

} // namespace

QColor CycleColor(int cycle)
{
    return Pick(kCycleColors, cycle - 1);
}

QColor OverlayColor(int index)
{
    return Pick(kOverlayColors, index);
}

} // namespace redox
