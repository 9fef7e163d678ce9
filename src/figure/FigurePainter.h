#pragma once

#include "figure/Figure.h"
#include "figure/FigureLayout.h"
#include "figure/FigureStyle.h"

#include <QRectF>
#include <QPolygonF>

class QPainter;

namespace redox
{

// Draws the figure into `rect` of any paint device (an image, an SVG or PDF
// writer, a printer's page, a widget) with vector operations: the page
// around the frame in white, the grid, the curves clipped to the frame, the
// frame and its inward ticks, the labels and titles outside it and the
// legend. Returns where everything went.
FigureLayout DrawFigure(QPainter &painter, const QRectF &rect, const Figure &figure,
                        const FigureStyle &style);

// A curve's points in device pixels, as a list of polylines (a point that is
// not a number ends one), leaving out points within a fifth of a pixel of
// the last kept one: a picture of a long run draws only what can be seen.
std::vector<QPolygonF> CurvePolylines(const Figure &figure, const QRectF &frame,
                                      const FigureCurve &curve);

} // namespace redox
