/*
 * Turns a figure's physical size and resolution into pixel sizes for its text and lines, and
 * builds the QFont those sizes name.
 */
#include "figure/FigureStyle.h"

#include <algorithm>
#include <cmath>

namespace redox
{

QFont FigureStyle::Font() const
{
    QFont font(FontFamily);
    font.setPixelSize(std::max(1, int(std::lround(FontPx))));
    return font;
}

FigureStyle StyleForSize(QSizeF sizeMm, double dpi)
{
    // The height counts 1.4 times, so a wide, low figure is sized by its height. An 85 mm wide
    // figure gives 8 pt; at 300 dpi that is 33.3 px text and 3.1 px curves.
    const double side = std::min(sizeMm.width(), sizeMm.height() * 1.4);
    const double points = std::clamp(8.0 * std::sqrt(std::max(side, 1.0) / 85.0), 6.0, 16.0);
    const double px = dpi / 72.0; // pixels per point
    FigureStyle style;
    style.FontPx = points * px;
    style.LinePx = std::max(1.0, points / 8.0 * 0.75 * px);
    style.FramePx = std::max(1.0, points / 8.0 * 0.6 * px);
    style.TickPx = points * 0.45 * px;
    style.MarkerPx = points * 0.55 * px;
    return style;
}

} // namespace redox
