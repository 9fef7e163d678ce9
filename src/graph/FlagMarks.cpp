/*
 * Draws a red ring around each given pixel and returns the union of the rings, slightly widened
 * and clipped to the image, as the changed area.
 */
#include "graph/FlagMarks.h"

#include <QPainter>
#include <QPen>

namespace redox
{

QRect DrawFlagMarks(QImage &image, std::span<const QPoint> at)
{
    if (image.isNull() || at.empty())
        return {};
    QPainter painter(&image);
    QPen pen{QColor::fromRgb(FlagMarkColor)};
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QRect dirty;
    for (const QPoint &p : at) {
        // The ring's box is 2r+1 pixels wide, 7 for r = 3, centred on the point.
        const QRect ring(p.x() - FlagMarkRadius, p.y() - FlagMarkRadius, 2 * FlagMarkRadius + 1,
                         2 * FlagMarkRadius + 1);
        painter.drawEllipse(ring);
        // Widened by a pixel on each side so the outline's pen lies inside the area.
        dirty |= ring.adjusted(-1, -1, 1, 1);
    }
    return dirty & image.rect();
}

} // namespace redox
