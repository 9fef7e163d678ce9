/*
 * A widget that paints one rectangle in its pen and brush, or a single line when it is at most one
 * pixel tall. It repaints when either pen or brush changes and emits mouseDown on any press.
 */
#include "printing/ui/PreviewShape.h"

#include <QMouseEvent>
#include <QPainter>

namespace redox
{

PreviewShape::PreviewShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PreviewShape::setPen(const QPen &pen)
{
    pen_ = pen;
    update();
}

void PreviewShape::setBrush(const QBrush &brush)
{
    brush_ = brush;
    update();
}

void PreviewShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(pen_);
    painter.setBrush(brush_);
    // The outline stays inside the widget, as a shape's does.
    if (height() <= 1)
        painter.drawLine(0, 0, width() - 1, 0);
    else
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PreviewShape::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown();
    event->accept();
}

} // namespace redox
