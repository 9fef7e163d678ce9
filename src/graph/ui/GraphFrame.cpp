/*
 * Lays out the graph frame. The PlotArea sits inside fixed margins, and PlaceLabels positions the
 * axis labels around it after every resize and every ShowAxisLabels call. The frame paints only
 * its own bordered background and emits Painted after each paint. Mouse releases on the frame are
 * passed on as MouseUp.
 */
#include "graph/ui/GraphFrame.h"

#include "graph/ui/PlotArea.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace redox
{

namespace
{
// Room around the plot for the axis labels.
constexpr int LeftMargin = 64, TopMargin = 10, RightMargin = 14, BottomMargin = 24;
// Height of every axis label except the "0" label, which PlaceLabels makes 12 pixels high.
constexpr int LabelHeight = 16;

QLabel *MakeLabel(QWidget *parent, const char *name, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}
} // namespace

GraphFrame::GraphFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox1"));
    PaintBox2 = new PlotArea(this);
    PaintBox2->setStatusTip(QStringLiteral("Graphic presentation of the signal"));
    Label5 = MakeLabel(this, "Label5", Qt::AlignRight);
    Label6 = MakeLabel(this, "Label6", Qt::AlignRight);
    Label7 = MakeLabel(this, "Label7", Qt::AlignLeft);
    Label8 = MakeLabel(this, "Label8", Qt::AlignRight);
    Label9 = MakeLabel(this, "Label9", Qt::AlignRight);
    Label9->setText(QStringLiteral("0"));
    // Leaves at least 40 x 40 pixels for the plot inside the margins.
    setMinimumSize(LeftMargin + RightMargin + 40, TopMargin + BottomMargin + 40);
}

void GraphFrame::ShowAxisLabels(const AxisLabels &labels)
{
    Label5->setText(labels.Label5);
    Label6->setText(labels.Label6);
    Label7->setText(labels.Label7);
    Label8->setText(labels.Label8);
    label9Offset_ = labels.Label9Offset;
    PlaceLabels();
}

void GraphFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBrush(palette().button());
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    emit Painted();
}

void GraphFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The plot keeps a size of at least 1 x 1 pixel even when the frame is smaller than its
    // margins.
    PaintBox2->setGeometry(LeftMargin, TopMargin, std::max(width() - LeftMargin - RightMargin, 1),
                           std::max(height() - TopMargin - BottomMargin, 1));
    PlaceLabels();
}

void GraphFrame::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(event->button(), event->buttons(), event->modifiers(),
                 event->position().toPoint());
}

void GraphFrame::PlaceLabels()
{
    const QRect plot = PaintBox2->geometry();
    const int labelWidth = LeftMargin - 6;
    // Label5 and Label6 sit in the left margin, centred on the plot's top and bottom rows; Label5
    // is moved 2 pixels down.
    Label5->setGeometry(2, plot.top() - LabelHeight / 2 + 2, labelWidth, LabelHeight);
    Label6->setGeometry(2, plot.bottom() - LabelHeight / 2, labelWidth, LabelHeight);
    const int under = plot.bottom() + 4;
    // Each end label takes just under half the plot's width, with a minimum of 20 pixels. A 300
    // pixel plot gives 146 pixel labels, starting at offsets 0 and 154, so they do not meet.
    const int endWidth = std::max(plot.width() / 2 - 4, 20);
    Label7->setGeometry(plot.left(), under, endWidth, LabelHeight);
    Label8->setGeometry(plot.right() + 1 - endWidth, under, endWidth, LabelHeight);
    // The sum is formed in long long and clamped so that a huge offset cannot overflow the int
    // geometry; the -6 centres the 12 pixel label on the zero line.
    const long long zeroTop = plot.top() + static_cast<long long>(label9Offset_) - 6;
    Label9->setGeometry(2, int(std::clamp<long long>(zeroTop, -100000, 100000)), labelWidth, 12);
    // Where zero is an end of the axis (or the line is off the plot) the end
    // label says all there is, and a "0" over it would make both unreadable.
    const bool onPlot = label9Offset_ >= 0 && label9Offset_ < plot.height();
    // With a 200 pixel plot, an offset of 100 puts the "0" mid-axis and it is shown. An offset of
    // 0 overlaps Label5, so the "0" is hidden.
    Label9->setVisible(onPlot && !Label9->geometry().intersects(Label5->geometry()) &&
                       !Label9->geometry().intersects(Label6->geometry()));
}

} // namespace redox
