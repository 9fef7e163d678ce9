#include "graph/MarkerDrawing.h"

#include <QColor>
#include <algorithm>

namespace redox {

namespace {

bool isThirtyTwoBit(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Invert on dotted positions only; the pattern is fixed to the image, so the
// same rectangle always touches the same pixels.
void invertDotted(QImage &canvas, int x, int y)
{
    if (((x + y) & 1) == 0)
        InvertPixel(canvas, x, y);
}

} // namespace

void InvertPixel(QImage &canvas, int x, int y)
{
    if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height())
        return;
    if (isThirtyTwoBit(canvas.format())) {
        // Colour bits only: the alpha of an opaque plot stays opaque.
        auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        line[x] ^= 0x00FFFFFFu;
        return;
    }
    const QColor colour = canvas.pixelColor(x, y);
    canvas.setPixelColor(
        x, y,
        QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue(), colour.alpha()));
}

void DrawMarker(QImage &canvas, std::int32_t x, std::int32_t y)
{
    for (int i = -5; i < 5; ++i)
        InvertPixel(canvas, x + i, y);
    for (int i = -5; i < 5; ++i)
        InvertPixel(canvas, x, y + i);
}

void DrawFocusRect(QImage &canvas, const PixelRect &rect)
{
    // 64-bit bounds: a drag far outside the plot must not overflow.
    const qint64 left = std::min(rect.left, rect.right);
    const qint64 right = std::max(rect.left, rect.right) - qint64(1);
    const qint64 top = std::min(rect.top, rect.bottom);
    const qint64 bottom = std::max(rect.top, rect.bottom) - qint64(1);
    if (right < left || bottom < top)
        return;

    // Only the part inside the image can change; clipping here keeps a huge
    // rectangle cheap.
    const qint64 x0 = std::max<qint64>(left, 0);
    const qint64 x1 = std::min<qint64>(right, canvas.width() - 1);
    const qint64 y0 = std::max<qint64>(top, 0);
    const qint64 y1 = std::min<qint64>(bottom, canvas.height() - 1);

    // Each border pixel once, corners included, so that a one-pixel-high or
    // one-pixel-wide rectangle is not inverted twice on its shared pixels.
    for (qint64 x = x0; x <= x1; ++x) {
        invertDotted(canvas, int(x), int(top));
        if (bottom != top)
            invertDotted(canvas, int(x), int(bottom));
    }
    for (qint64 y = std::max(y0, top + 1); y <= std::min(y1, bottom - 1); ++y) {
        invertDotted(canvas, int(left), int(y));
        if (right != left)
            invertDotted(canvas, int(right), int(y));
    }
}

} // namespace redox
