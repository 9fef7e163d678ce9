#pragma once

#include <QImage>
#include <cstdint>

namespace redox {

// A rectangle as the mouse drags it: (left, top) is where the drag began,
// (right, bottom) where the mouse is now, so right < left when it goes
// leftwards. Right and bottom are exclusive, as with the old canvas.
struct PixelRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Markers and the zoom outline are drawn by inverting pixels, so drawing the
// same figure a second time puts every pixel back exactly: that is how they
// are erased without a redraw of the plot. Pixels outside the image are
// skipped. 32-bit images are inverted bit for bit; other formats through
// their colour.

// Inverts the pixel at (x, y) if it lies inside the image.
void InvertPixel(QImage &canvas, int x, int y);

// The marker cross: a stroke from (x - 5, y) to (x + 5, y) and one from
// (x, y - 5) to (x, y + 5), each without its end pixel. The strokes are
// inverted one after the other, so the pixel where they cross is inverted
// twice and keeps its colour.
void DrawMarker(QImage &canvas, std::int32_t x, std::int32_t y);

// The dotted focus outline of the zoom drag: every other pixel of the
// rectangle's border, on the pixels whose x + y is even, each inverted once.
// A rectangle dragged leftwards or upwards is drawn as its normalised
// equivalent; one without width or height draws nothing.
void DrawFocusRect(QImage &canvas, const PixelRect &rect);

} // namespace redox
