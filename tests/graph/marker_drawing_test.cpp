/*
 * Tests the two invertible shapes drawn over the plot: the marker cross and the dotted focus
 * rectangle. Both invert pixels, so drawing the same shape twice gives back the original image,
 * including when the shape is clipped at the edges or drawn on other pixel formats. changedPixels
 * lists every pixel that differs between two images, and the checks compare that list with the
 * shape they expect.
 */
#include "marker_fixture.h"

#include <set>

namespace redox {
namespace {

using namespace redox::testing;

// Both images must have the same size; pixels are compared raw, alpha included.
std::set<std::pair<int, int>> changedPixels(const QImage &before, const QImage &after)
{
    std::set<std::pair<int, int>> changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.insert({x, y});
        }
    }
    return changed;
}

TEST(MarkerDrawing, CrossInvertsTenPixelsEachWayAndLeavesItsCentre)
{
    const QImage original = patternedImage();
    QImage image = original.copy();
    DrawMarker(image, 50, 40);

    std::set<std::pair<int, int>> expected;
    // The arms span x - 5 ... x + 4 and y - 5 ... y + 4, 18 pixels in all, and the centre keeps
    // its colour.
    for (int i = -5; i < 5; ++i) {
        if (i != 0) {
            expected.insert({50 + i, 40});
            expected.insert({50, 40 + i});
        }
    }
    EXPECT_EQ(changedPixels(original, image), expected);
    const QRgb before = original.pixel(45, 40);
    // Inversion flips each channel: 255 minus its old value.
    EXPECT_EQ(image.pixel(45, 40),
              qRgb(255 - qRed(before), 255 - qGreen(before), 255 - qBlue(before)));
}

TEST(MarkerDrawing, DrawingTwiceRestoresEveryPixel)
{
    struct Case {
        const char *name;
        QImage::Format format;
        int x, y;
    };
    // The cases cover clipping at a corner and the far edge, a cross wholly off the image, and
    // images that are not 32-bit RGB.
    const std::vector<Case> cases = {
        {"inside", QImage::Format_RGB32, 50, 40},
        {"on the corner", QImage::Format_RGB32, 0, 0},
        {"across the far edge", QImage::Format_RGB32, 198, 99},
        {"wholly outside", QImage::Format_RGB32, -300, 5000},
        {"premultiplied image", QImage::Format_ARGB32_Premultiplied, 60, 30},
        {"24-bit image", QImage::Format_RGB888, 60, 30},
    };
    for (const Case &c : cases) {
        const QImage original = patternedImage().convertToFormat(c.format);
        QImage image = original.copy();
        DrawMarker(image, c.x, c.y);
        DrawMarker(image, c.x, c.y);
        EXPECT_EQ(image, original) << c.name;
    }
}

TEST(MarkerDrawing, FocusRectIsADottedOutlineThatErasesItself)
{
    const QImage original = patternedImage();
    // The right and bottom edges are exclusive, and a rectangle dragged either way gives the same
    // outline.
    const std::vector<PixelRect> rects = {
        {10, 20, 60, 70}, // dragged right and down
        {60, 70, 10, 20}, // dragged left and up: the same outline
        {5, 5, 6, 40},    // one pixel wide
        {-50, -50, 400, 300},
    };
    for (const PixelRect &r : rects) {
        QImage image = original.copy();
        DrawFocusRect(image, r);
        // The outline runs along min ... max - 1 on each axis.
        const int left = std::min(r.left, r.right), right = std::max(r.left, r.right) - 1;
        const int top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom) - 1;
        for (const auto &[x, y] : changedPixels(original, image)) {
            EXPECT_TRUE(x == left || x == right || y == top || y == bottom) << x << "," << y;
            // Only pixels whose x + y is even are inverted, which makes the dots.
            EXPECT_EQ((x + y) % 2, 0) << x << "," << y;
        }
        if (left >= 0 && top >= 0) {
            // The first even-parity pixel on the top row is inverted and the one after it is not.
            const int start = (left + top) % 2 == 0 ? left : left + 1;
            EXPECT_NE(image.pixel(start, top), original.pixel(start, top));
            EXPECT_EQ(image.pixel(start + 1, top), original.pixel(start + 1, top));
        }
        DrawFocusRect(image, r);
        EXPECT_EQ(image, original);
    }

    QImage image = original.copy();
    // Left and right are both 30, so there is no column to draw.
    DrawFocusRect(image, PixelRect{30, 30, 30, 80});
    EXPECT_EQ(image, original) << "a rectangle without width draws nothing";
}

} // namespace
} // namespace redox
