#pragma once

#include "graph/GraphScaling.h"

#include <QWidget>

class QLabel;

namespace redox
{

class PlotArea;

// The graph frame (PaintBox1): the plot area inside it and the axis labels
// around it. Painting the frame asks for the plot to be redrawn, which is how
// the plot comes back after the window was resized.
class GraphFrame : public QWidget
{
    Q_OBJECT

  public:
    explicit GraphFrame(QWidget *parent = nullptr);

    PlotArea *PaintBox2;
    QLabel *Label5; // top of the current axis
    QLabel *Label6; // bottom of the current axis
    QLabel *Label7; // left end of the potential axis
    QLabel *Label8; // right end of the potential axis
    QLabel *Label9; // "0" beside the zero-current line

    // Axis label texts, and the "0" label beside the zero line, shown only
    // where it overlaps no end label.
    void ShowAxisLabels(const AxisLabels &labels);

  signals:
    void Painted();
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                 QPoint pos);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void PlaceLabels();
    int label9Offset_ = 0;
};

} // namespace redox
