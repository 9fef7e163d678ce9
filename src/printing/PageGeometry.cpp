/*
 * Lays out the report page in printable-area pixels. MetricsOfDevice reads sheet size, resolution
 * and unprintable offsets from a Qt paged device. ComputePageGeometry turns centimetre margins
 * into pixels and subtracts the unprintable border from each, so the margins count from the
 * paper's edge. It then puts the graph frame in the lower half of the margin box and derives
 * pixels per volt and per ampere. Computed pixel values are clamped to ±1e8.
 */
#include "printing/PageGeometry.h"

#include "common/NumberText.h"

#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>

namespace redox
{

int ClampedRound(double value, double limit)
{
    if (std::isnan(value))
        return 0;
    return int(Round(std::clamp(value, -limit, limit)));
}

namespace
{

// Pixel sizes computed from typed margins and fonts can be anything; keep them in a
// range where later sums cannot overflow an int.
int PagePixels(double value)
{
    return ClampedRound(value, 1e8);
}

} // namespace

PageGeometry ComputePageGeometry(const PrinterMetrics &m, const PageMargins &margins,
                                 double potentialAxisMin, double potentialAxisMax,
                                 double currentAxisMin, double currentAxisMax)
{
    PageGeometry g;
    g.PW = m.PrintableWidth;
    g.PH = m.PrintableHeight;
    const int borderX = m.PhysicalWidth - m.PrintableWidth;
    const int borderY = m.PhysicalHeight - m.PrintableHeight;
    if (m.OffsetLeft >= 0) {
        g.offX = m.OffsetLeft;
        g.offRight = borderX - m.OffsetLeft;
    } else {
        // With no offset reported, the border is split evenly. An odd border loses one pixel to
        // integer division.
        g.offX = g.offRight = borderX / 2;
    }
    if (m.OffsetTop >= 0) {
        g.offY = m.OffsetTop;
        g.offBottom = borderY - m.OffsetTop;
    } else {
        g.offY = g.offBottom = borderY / 2;
    }

    // Centimetres are divided by 2.54 to get inches, then multiplied by dpi. At 600 dpi a 2 cm
    // margin is 472 pixels, and with a 100 pixel border L = 372. A margin narrower than the border
    // makes the value negative.
    g.L = PagePixels(m.DpiX * margins.Left / 2.54) - g.offX;
    g.R = PagePixels(m.DpiX * margins.Right / 2.54) - g.offRight;
    g.T = PagePixels(m.DpiY * margins.Top / 2.54) - g.offY;
    g.B = PagePixels(m.DpiY * margins.Bottom / 2.54) - g.offBottom;
    // This is the midpoint of the margin box height, so the graph takes its lower half.
    g.G = (g.PH - g.B - g.T) / 2 + g.T;

    g.HorizontalScale = double(g.PW - g.L - g.R) / (potentialAxisMax - potentialAxisMin);
    // The factor 0.5 matches that half-height frame.
    g.VerticalScale = 0.5 * double(g.PH - g.T - g.B) / (currentAxisMax - currentAxisMin);
    return g;
}

int FontPixelHeight(int points, int dpi)
{
    // A point is 1/72 inch, so 10 pt at 600 dpi is 83.3, which rounds to 83.
    return PagePixels(double(points) * dpi / 72.0);
}

double PaperWidthCm(const PrinterMetrics &m)
{
    return m.DpiX > 0 ? m.PhysicalWidth * 2.54 / m.DpiX : 0.0;
}

double PaperHeightCm(const PrinterMetrics &m)
{
    return m.DpiY > 0 ? m.PhysicalHeight * 2.54 / m.DpiY : 0.0;
}

QString PaperSizeText(double widthCm, double heightCm)
{
    return FixedText(widthCm, 1) + QStringLiteral(" x ") + FixedText(heightCm, 1) +
           QStringLiteral(" cm");
}

PrinterMetrics MetricsOfDevice(const QPagedPaintDevice &device)
{
    PrinterMetrics m;
    m.DpiX = device.logicalDpiX();
    m.DpiY = device.logicalDpiY();
    const QPageLayout layout = device.pageLayout();
    // The layout computes pixels at one resolution for both directions.
    const int resolution = m.DpiX;
    const QRect full = layout.fullRectPixels(resolution);
    const QRect paint = layout.paintRectPixels(resolution);
    m.PhysicalWidth = full.width();
    m.PhysicalHeight = full.height();
    m.PrintableWidth = device.width();
    m.PrintableHeight = device.height();
    // The printable offsets are the distances from the paper's corner to the paint rectangle.
    m.OffsetLeft = paint.left() - full.left();
    m.OffsetTop = paint.top() - full.top();
    return m;
}

} // namespace redox
