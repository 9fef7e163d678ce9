/*
 * Draws one-pixel solid lines onto a QImage, leaving out each line's end pixel. Lines with both
 * ends inside a 32-bit image are written straight into its bits by Bresenham's algorithm. All
 * other lines go through QPainter with a flat-capped cosmetic pen, which also omits the end pixel.
 */
#include "graph/LineRaster.h"

#include <QPainter>
#include <QPen>
#include <cstdlib>
#include <vector>

namespace redox
{

namespace
{

inline bool Inside(int width, int height, const QPoint &p)
{
    // The unsigned cast turns negative coordinates into huge values, so one compare checks each
    // bound.
    return unsigned(p.x()) < unsigned(width) && unsigned(p.y()) < unsigned(height);
}

// Bresenham, stopping one pixel short of the end point.
void Rasterise(uchar *bits, qsizetype bytesPerLine, const QLine &line, QRgb color)
{
    int x = line.x1(), y = line.y1();
    const int dx = std::abs(line.x2() - x), dy = -std::abs(line.y2() - y);
    const int sx = x < line.x2() ? 1 : -1, sy = y < line.y2() ? 1 : -1;
    int err = dx + dy;
    // Exactly as many pixels as the longer axis has steps, so the end pixel is never written; with
    // both ends inside, every written pixel is inside too.
    const int steps = dx > -dy ? dx : -dy;
    for (int i = 0; i < steps; ++i) {
        reinterpret_cast<QRgb *>(bits + y * bytesPerLine)[x] = color;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace

void DrawSolidLines(QImage &image, const QLine *lines, std::size_t count, QRgb color)
{
    if (image.isNull() || count == 0)
        return;
    // Only 32-bit images can take the direct QRgb writes.
    const bool direct = image.depth() == 32;
    uchar *bits = direct ? image.bits() : nullptr;
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int width = image.width(), height = image.height();
    // An RGB32 pixel is stored fully opaque, as QImage expects for that format.
    const QRgb pixel = image.format() == QImage::Format_RGB32 ? (color | 0xff000000u) : color;

    std::vector<QLine> clipped;
    for (std::size_t i = 0; i < count; ++i) {
        const QLine &line = lines[i];
        // A zero-length line has no pixels before its end.
        if (line.p1() == line.p2())
            continue;
        if (direct && Inside(width, height, line.p1()) && Inside(width, height, line.p2()))
            Rasterise(bits, bytesPerLine, line, pixel);
        else
            clipped.push_back(line);
    }
    if (clipped.empty())
        return;
    QPainter painter(&image);
    QPen pen{QColor::fromRgb(color)};
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap); // leaves out the end pixel, as the rasteriser does
    painter.setPen(pen);
    painter.drawLines(clipped.data(), int(clipped.size()));
}

} // namespace redox
