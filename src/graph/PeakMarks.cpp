/*
 * Maps the analysis's baseline ends and peak to pixels through ToPixel and paints them straight
 * into the plot image: a dashed baseline, then a solid line from baseline to peak topped by an
 * 8-pixel tick. It returns the changed rectangle so the caller repaints only that part.
 */
#include "graph/PeakMarks.h"

#include "graph/GraphDrawing.h"

#include <QPainter>

namespace redox
{

QRect DrawPeakMarks(QImage &image, const GraphState &graph, const PeakMarks &marks,
                    const QColor &color)
{
    // A null image has no pixels; the empty rectangle tells the caller nothing changed.
    if (image.isNull())
        return QRect();
    const int height = image.height();
    const QPoint from = ToPixel(graph, height, marks.FromPotential, marks.FromCurrent);
    const QPoint to = ToPixel(graph, height, marks.ToPotential, marks.ToCurrent);
    const QPoint base = ToPixel(graph, height, marks.PeakPotential, marks.BaseCurrent);
    const QPoint top = ToPixel(graph, height, marks.PeakPotential, marks.PeakCurrent);
    QPainter painter(&image);
    QPen pen(color);
    // Width 0 gives a one-pixel line.
    pen.setWidth(0);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(from, to);
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.drawLine(base, top);
    painter.drawLine(top.x() - 4, top.y(), top.x() + 4, top.y());
    // The tick reaches 4 pixels either side of the vertical line, so that line's box is widened by
    // 4 on each side.
    const QRect area =
        QRect(from, to).normalized() | QRect(base, top).normalized().adjusted(-4, 0, 4, 0);
    // One pixel of margin covers the line ends, and the intersection keeps the area inside the
    // image.
    return area.adjusted(-1, -1, 1, 1) & image.rect();
}

} // namespace redox
