/*
 * A small widget that fills its rectangle with the brush colour and outlines it in the pen colour.
 * Each setter stores its colour and schedules a repaint.
 */
#include "graph/ui/ColorShape.h"

#include <QPainter>

namespace redox
{

void ColorShape::SetPenColor(const QColor &color)
{
    pen_ = color;
    update();
}

void ColorShape::SetBrushColor(const QColor &color)
{
    brush_ = color;
    update();
}

void ColorShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), brush_);
    painter.setPen(pen_);
    painter.setBrush(Qt::NoBrush);
    // The last row and column are width-1 and height-1, so the outline stays inside the widget.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

} // namespace redox
