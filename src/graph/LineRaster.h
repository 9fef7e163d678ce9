#pragma once

#include <QImage>
#include <QLine>
#include <QRgb>
#include <cstddef>

namespace redox
{

// Solid one-pixel lines onto a 32-bit image, each drawn from its first point
// up to but excluding its last, as the plot's polylines need: the next
// segment starts on that pixel. A line of zero length draws nothing. Lines
// that lie wholly inside the image are rasterised here, which is what makes a
// full redraw of a million points quick; the rest go to QPainter to be
// clipped.
void DrawSolidLines(QImage &image, const QLine *lines, std::size_t count, QRgb color);

} // namespace redox
