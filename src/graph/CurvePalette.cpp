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

// Tones far from every cycle colour, the curve's default blue and one
// another (at least 30 apart in CIELAB from the first two, 25 from one
// another), so a reference curve is never taken for a cycle of the
// measurement; the first two are those most often seen.
constexpr std::array<QRgb, 7> kOverlayColors{
    0xE7298A, // magenta
    0x66A61E, // leaf green
    0x8C6D31, // khaki brown
    0x7F7F7F, // grey
    0x332288, // indigo
    0xBCBD22, // olive
    0x6B3E26, // dark brown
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
