#pragma once

#include "graph/GraphDrawing.h"

#include <QPoint>
#include <QWidget>

namespace redox
{

// The plot area (PaintBox2). It owns the picture the graph is drawn into;
// painting only copies that picture, so the graph survives being covered.
// The mouse comes out as signals for the zoom and marker handling: the button
// that changed, the buttons still held, the modifier keys and the position.
class PlotArea : public QWidget
{
    Q_OBJECT

  public:
    explicit PlotArea(QWidget *parent = nullptr);

    GraphCanvas &Canvas() { return canvas_; }
    const QImage &Image() const { return canvas_.Image; }

    // Shows what has been drawn into the picture within rect.
    void ShowDrawn(const QRect &rect);

  signals:
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                 QPoint pos);
    void DblClick();
    // A new, blank picture of the new size wants the graph redrawn.
    void Resized();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

  private:
    GraphCanvas canvas_;
};

} // namespace redox
