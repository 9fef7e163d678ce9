/*
 * Holds the plot's backing image in canvas_ and copies the damaged part of it to the screen on
 * each paint. Whenever the widget's size changes, the image is replaced by a fresh one and Resized
 * is emitted. Mouse presses, moves, releases and double clicks are passed on as signals.
 */
#include "graph/ui/PlotArea.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace redox
{

PlotArea::PlotArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox2"));
    // Every paint fills its whole rectangle from the image, so Qt does not need to clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The image starts at the widget's size at construction; the first resize to a different size
    // replaces it.
    canvas_.Image = NewPlotImage(width(), height());
}

void PlotArea::ShowDrawn(const QRect &rect)
{
    // An empty rectangle asks for no repaint.
    if (!rect.isEmpty())
        update(rect);
}

void PlotArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_.Image, event->rect());
}

void PlotArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize to the same size keeps the image and its drawing, so no redraw is asked for.
    if (canvas_.Image.size() == event->size())
        return;
    canvas_.Image = NewPlotImage(event->size().width(), event->size().height());
    emit Resized();
}

void PlotArea::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(event->button(), event->buttons(), event->modifiers(),
                   event->position().toPoint());
}

void PlotArea::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void PlotArea::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(event->button(), event->buttons(), event->modifiers(),
                 event->position().toPoint());
}

// The second press of a double click also counts as a press, after the
// double click itself, so a marker click still sees both of its presses.
void PlotArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick();
    mousePressEvent(event);
}

} // namespace redox
