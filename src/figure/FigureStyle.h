#pragma once

#include <QFont>
#include <QSizeF>

namespace redox
{

// The sizes a figure is drawn with, in the device's pixels: text and lines
// follow the physical size, so a figure a column wide in a paper reads as
// one on a page and a poster's figure is not drawn with hairlines.
struct FigureStyle {
    double FontPx = 12; // the text's height (pixel size)
    double LinePx = 1.5; // a curve's line
    double FramePx = 1;  // the frame, the ticks and the legend's box
    double TickPx = 4;   // a tick's length, inward from the frame
    double MarkerPx = 5; // a point's dot or square, across
    QString FontFamily = QStringLiteral("DejaVu Sans");

    QFont Font() const;
};

// The style for a figure `sizeMm` large drawn at `dpi` pixels per inch:
// about 8 pt text and 0.75 pt curves at a single column's 85 mm width,
// growing with the root of the width, lines in proportion.
FigureStyle StyleForSize(QSizeF sizeMm, double dpi);

} // namespace redox
