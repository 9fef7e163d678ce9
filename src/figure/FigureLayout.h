#pragma once

#include "figure/Figure.h"
#include "figure/FigureStyle.h"
#include "figure/Ticks.h"

#include <QFontMetricsF>
#include <QRectF>
#include <vector>

namespace redox
{

// A text of the figure and the box it is written in, in device pixels.
// The y axis title is written turned a quarter left; its box is the turned
// text's box on the page.
struct FigureText {
    QString Text;
    QRectF Box;
};

struct LegendEntry {
    int Curve = -1; // index into Figure::Curves; -1 for the "+k more" line
    QRectF Swatch;  // the stroke or marker in the curve's colour
    FigureText Label;
};

// Where everything of a figure goes in its rectangle. The tick labels and
// the axis titles stand outside the frame; the legend stands inside it,
// apart from the frame line, in the corner the curves cross least.
struct FigureLayout {
    QRectF Frame;
    AxisTicks XTicks, YTicks;
    std::vector<FigureText> XLabels, YLabels;
    FigureText XTitle, YTitle, Title;
    QRectF LegendBox; // empty without a legend
    std::vector<LegendEntry> Legend;

    // Every text's box: labels, titles and legend lines.
    std::vector<FigureText> Texts() const;
};

// Maps a value of the figure's axes into the frame.
QPointF FigurePoint(const Figure &figure, const QRectF &frame, QPointF value);

FigureLayout LayOutFigure(const Figure &figure, const QRectF &rect, const FigureStyle &style,
                          const QFontMetricsF &metrics);

// The legend for the named curves, inside `frame` kept `pad` off its line:
// a row per curve (a stroke and the name), as many rows as fit in most of
// the frame's height, the last of them "+k more" when there are more curves;
// names longer than half the frame's width are cut in the middle. Of the
// four corners it takes the one that hides least of the curves (`inkPx`, see
// CurveInk), the top right on a tie.
struct LegendLayout {
    QRectF Box;
    std::vector<LegendEntry> Entries;
};
LegendLayout LayOutLegend(const Figure &figure, const QRectF &frame, double pad,
                          const QFontMetricsF &metrics, const std::vector<QPointF> &inkPx);

} // namespace redox
