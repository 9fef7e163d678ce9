#pragma once

#include <QString>

class QPagedPaintDevice;

namespace redox
{

// What the report needs to know about the sheet, in device pixels. Drawing
// coordinates start at the top-left corner of the printable area.
struct PrinterMetrics {
    int PhysicalWidth = 0; // the whole sheet, unprintable border included
    int PhysicalHeight = 0;
    int PrintableWidth = 0;  // PW
    int PrintableHeight = 0; // PH
    int DpiX = 0;            // pixels per inch across
    int DpiY = 0;            // pixels per inch down
    // The unprintable border at the left and at the top. Negative when the
    // device does not tell: the border is then taken as equally wide on both
    // sides, (physical - printable) div 2.
    int OffsetLeft = -1;
    int OffsetTop = -1;
};

// Page margins in centimetres, measured from the paper's edge.
struct PageMargins {
    double Left = 2.0;
    double Right = 2.0;
    double Top = 2.0;
    double Bottom = 2.0;
};

// The layout of the report page in printable-area pixels. The margin box is
// L .. PW - R across and T .. PH - B down; the graph frame is its lower half,
// L .. PW - R across and G .. PH - B down.
struct PageGeometry {
    int PW = 0, PH = 0;
    int offX = 0, offY = 0;          // unprintable border left and top
    int offRight = 0, offBottom = 0; // unprintable border right and bottom
    int L = 0, R = 0, T = 0, B = 0;
    int G = 0;                  // top of the graph frame
    double HorizontalScale = 0; // pixels per volt
    double VerticalScale = 0;   // pixels per ampere
};

PageGeometry ComputePageGeometry(const PrinterMetrics &metrics, const PageMargins &margins,
                                 double potentialAxisMin, double potentialAxisMax,
                                 double currentAxisMin, double currentAxisMax);

// value rounded to whole pixels, held within -limit .. limit; NaN gives 0.
int ClampedRound(double value, double limit);

// Height in device pixels of a font of `points` points at `dpi` pixels per inch.
int FontPixelHeight(int points, int dpi);

// Paper size in centimetres from the physical size and resolution; 0 when the
// device reports no resolution.
double PaperWidthCm(const PrinterMetrics &metrics);
double PaperHeightCm(const PrinterMetrics &metrics);
// "21.0 x 29.7 cm"
QString PaperSizeText(double widthCm, double heightCm);

// Metrics of a printer or PDF writer at its current page layout and
// resolution, with the true printable offsets.
PrinterMetrics MetricsOfDevice(const QPagedPaintDevice &device);

} // namespace redox
