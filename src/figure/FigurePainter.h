#pragma once

#include "figure/Figure.h"
#include "figure/FigureLayout.h"
#include "figure/FigureStyle.h"

#include <QRectF>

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

} // namespace redox
