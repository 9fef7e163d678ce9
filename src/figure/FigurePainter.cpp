/*
 * Paints a figure onto any QPainter from the layout that LayOutFigure computes for it. DrawFigure
 * sets the font, measures it on the painter's device, and lays the figure out. It then paints in
 * layers: a white page, the frame's background, the grid and curves clipped to the frame, the
 * frame and its ticks, the labels and titles, and the legend on top. Each helper sets its own pen
 * and brush. DrawFigure's outer save and restore hand the painter back in the state the caller
 * left it.
 */
#include "figure/FigurePainter.h"

#include "figure/CurveGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// Round joins and caps give polyline corners and line ends a rounded shape.
QPen FigurePen(const QColor &color, double width)
{
    QPen pen(color);
    pen.setWidthF(width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void DrawMarker(QPainter &painter, CurveStyle style, QPointF at, const QColor &color,
                const FigureStyle &s)
{
    const double r = s.MarkerPx / 2;
    // Dots are filled discs MarkerPx across. Any other style gets a hollow square 1.4 × MarkerPx
    // on a side (2.8 × r), so MarkerPx 5 gives a 7 px square.
    if (style == CurveStyle::Dots) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(at, r, r);
    } else {
        painter.setPen(FigurePen(color, s.LinePx));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(at - QPointF(r * 1.4, r * 1.4), QSizeF(r * 2.8, r * 2.8)));
    }
}

void DrawCurve(QPainter &painter, const Figure &figure, const QRectF &frame,
               const FigureCurve &curve, const FigureStyle &s)
{
    if (curve.Style == CurveStyle::Line) {
        // A line curve can come back as several polylines, and its pen is LinePx scaled by the
        // curve's Width.
        const std::vector<QPolygonF> lines = CurvePolylines(figure, frame, curve);
        painter.setPen(FigurePen(curve.Color, s.LinePx * curve.Width));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF &line : lines)
            painter.drawPolyline(line);
        return;
    }
    for (const QPointF &value : curve.Points) {
        const QPointF p = FigurePoint(figure, frame, value);
        // A marker whose centre maps outside the frame is skipped. One whose centre is inside but
        // which reaches past the edge is trimmed by the clip DrawFigure sets.
        if (frame.contains(p))
            DrawMarker(painter, curve.Style, p, curve.Color, s);
    }
}

void DrawGridLines(QPainter &painter, const Figure &figure, const FigureLayout &layout,
                   const FigureStyle &s)
{
    const QRectF &frame = layout.Frame;
    const QPen grid = FigurePen(QColor(215, 215, 215), s.FramePx * 0.6);
    // Grid lines are light grey; the line at zero is a darker grey so it stands out.
    const QPen zero = FigurePen(QColor(150, 150, 150), s.FramePx * 0.6);
    for (double v : layout.XTicks.Values) {
        const double x = FigurePoint(figure, frame, QPointF(v, 0)).x();
        // A tick within a millionth of a step of zero counts as the zero line, which absorbs the
        // rounding in k × step.
        painter.setPen(std::fabs(v) < layout.XTicks.Step * 1e-6 ? zero : grid);
        painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    }
    for (double v : layout.YTicks.Values) {
        const double y = FigurePoint(figure, frame, QPointF(0, v)).y();
        painter.setPen(std::fabs(v) < layout.YTicks.Step * 1e-6 ? zero : grid);
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    }
}

void DrawTicks(QPainter &painter, const Figure &figure, const FigureLayout &layout,
               const FigureStyle &s)
{
    const QRectF &frame = layout.Frame;
    painter.setPen(FigurePen(Qt::black, s.FramePx));
    for (double v : layout.XTicks.Values) {
        const double x = FigurePoint(figure, frame, QPointF(v, 0)).x();
        // Each tick is drawn inward, at the bottom edge and again at the top edge.
        painter.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() - s.TickPx));
        painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.top() + s.TickPx));
    }
    for (double v : layout.YTicks.Values) {
        const double y = FigurePoint(figure, frame, QPointF(0, v)).y();
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.left() + s.TickPx, y));
        painter.drawLine(QPointF(frame.right(), y), QPointF(frame.right() - s.TickPx, y));
    }
    QPen edge = FigurePen(Qt::black, s.FramePx);
    // A miter join keeps the frame's corners square, whereas FigurePen rounds them.
    edge.setJoinStyle(Qt::MiterJoin);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

void DrawLegend(QPainter &painter, const Figure &figure, const FigureLayout &layout,
                const FigureStyle &s)
{
    // An empty box is what LayOutLegend returns when there is no legend.
    if (layout.LegendBox.isEmpty())
        return;
    painter.setPen(FigurePen(QColor(150, 150, 150), s.FramePx * 0.6));
    // The box is filled with the figure's background, hiding the curves and grid beneath it.
    painter.setBrush(figure.Background);
    painter.drawRect(layout.LegendBox);
    for (const LegendEntry &entry : layout.Legend) {
        if (entry.Curve >= 0) {
            const FigureCurve &curve = figure.Curves[std::size_t(entry.Curve)];
            const QRectF &sw = entry.Swatch;
            if (curve.Style == CurveStyle::Line) {
                // The swatch is at least one LinePx wide, so a thin curve still shows in the
                // legend.
                painter.setPen(FigurePen(curve.Color, s.LinePx * std::max(1.0, curve.Width)));
                painter.drawLine(QPointF(sw.left(), sw.center().y()),
                                 QPointF(sw.right(), sw.center().y()));
            } else {
                DrawMarker(painter, curve.Style, sw.center(), curve.Color, s);
            }
        }
        // Every entry gets its text, including the "+k more" line, which has no swatch.
        painter.setPen(Qt::black);
        painter.drawText(entry.Label.Box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         entry.Label.Text);
    }
}

} // namespace

FigureLayout DrawFigure(QPainter &painter, const QRectF &rect, const Figure &figure,
                        const FigureStyle &style)
{
    // This save pairs with the restore before the return.
    painter.save();
    const QFont font = style.Font();
    painter.setFont(font);
    // The metrics are taken on the painter's device, so the layout's pixel sizes match that
    // device's resolution.
    const QFontMetricsF metrics(font, painter.device());
    const FigureLayout layout = LayOutFigure(figure, rect, style, metrics);
    const QRectF &frame = layout.Frame;

    painter.fillRect(rect, Qt::white);
    painter.fillRect(frame, figure.Background);
    // This inner save lets the clip be dropped before the ticks and labels, which stand outside
    // the frame.
    painter.save();
    painter.setClipRect(frame);
    if (figure.Grid)
        DrawGridLines(painter, figure, layout, style);
    for (const FigureCurve &curve : figure.Curves)
        DrawCurve(painter, figure, frame, curve, style);
    painter.restore();
    DrawTicks(painter, figure, layout, style);

    painter.setPen(Qt::black);
    const auto text = [&painter](const FigureText &t, int align) {
        // TextDontClip lets a text run past its box instead of being cut off.
        painter.drawText(t.Box, align | Qt::TextDontClip, t.Text);
    };
    for (const FigureText &t : layout.XLabels)
        text(t, Qt::AlignCenter);
    for (const FigureText &t : layout.YLabels)
        text(t, Qt::AlignRight | Qt::AlignVCenter);
    if (!layout.XTitle.Text.isEmpty())
        text(layout.XTitle, Qt::AlignCenter);
    if (!layout.Title.Text.isEmpty())
        text(layout.Title, Qt::AlignCenter);
    if (!layout.YTitle.Text.isEmpty()) {
        // Turned a quarter left about the box's centre.
        const QRectF &box = layout.YTitle.Box;
        painter.save();
        painter.translate(box.center());
        painter.rotate(-90);
        // After the −90° turn the box's width and height swap, so the text goes into a rectangle
        // of the turned size centred on the origin.
        painter.drawText(QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()),
                         Qt::AlignCenter | Qt::TextDontClip, layout.YTitle.Text);
        painter.restore();
    }
    // The legend is drawn last, so it covers the grid and curves.
    DrawLegend(painter, figure, layout, style);
    painter.restore();
    return layout;
}

} // namespace redox
