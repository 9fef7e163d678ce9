/*
 * Keeps the named overlay curves, each coloured by its position when added, and draws them and
 * their legend. OverlaySet's add, set and remove manage the list. DrawOverlays maps each overlay
 * through ToPixel and hands its segments to DrawSolidLines. LayOutOverlayLegend chooses the shown
 * names, the "+N more" count and the box in the plot's top right, which DrawOverlayLegend paints
 * with the same metrics.
 */
#include "graph/Overlays.h"

#include "graph/CurvePalette.h"
#include "graph/LineRaster.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace redox
{

void OverlaySet::add(QString name, std::vector<DataPoint> points)
{
    // The colour is fixed when added, so it stays with the overlay when others are removed.
    const QColor color = OverlayColor(int(items_.size()));
    items_.push_back({std::move(name), std::move(points), color});
}

void OverlaySet::set(QString name, std::vector<DataPoint> points)
{
    // The first overlay of that name gets the new points and keeps its colour and place; otherwise
    // a new one is appended.
    for (Overlay &o : items_)
        if (o.Name == name) {
            o.Points = std::move(points);
            return;
        }
    add(std::move(name), std::move(points));
}

bool OverlaySet::remove(const QString &name)
{
    // Removes every overlay of that name; true if there was any.
    const auto kept = std::remove_if(items_.begin(), items_.end(),
                                     [&](const Overlay &o) { return o.Name == name; });
    const bool removed = kept != items_.end();
    items_.erase(kept, items_.end());
    return removed;
}

void DrawOverlays(GraphCanvas &canvas, const GraphState &graph, const OverlaySet &overlays)
{
    const int height = canvas.Image.height();
    std::vector<QLine> lines;
    for (const Overlay &overlay : overlays.items()) {
        lines.clear();
        lines.reserve(overlay.Points.size());
        QPoint previous;
        bool first = true;
        for (const DataPoint &p : overlay.Points) {
            const QPoint next = ToPixel(graph, height, p.Potential, p.Current);
            // Consecutive points on the same pixel add no segment.
            if (!first && next != previous)
                lines.emplace_back(previous, next);
            previous = next;
            first = false;
        }
        DrawSolidLines(canvas.Image, lines.data(), lines.size(), overlay.Color.rgb());
    }
}

namespace
{

// Line height, the width of the sample stroke ("MMM") and a gap of at least 2 px.
struct LegendMetrics {
    int line, stroke, gap;
    explicit LegendMetrics(const QFontMetrics &metrics)
        : line(metrics.height()), stroke(metrics.horizontalAdvance(QStringLiteral("MMM"))),
          gap(std::max(2, metrics.height() / 4))
    {
    }
};

} // namespace

OverlayLegend LayOutOverlayLegend(const OverlaySet &overlays, int width, int height,
                                  const QFontMetrics &metrics)
{
    OverlayLegend legend;
    if (overlays.empty() || width <= 0 || height <= 0)
        return legend;
    const LegendMetrics m(metrics);
    const int count = int(overlays.items().size());
    const int fit = std::clamp((height / 5 - 2 * m.gap) / std::max(1, m.line), 1, kLegendLines);
    // When not all fit, the last line goes to "+N more": 8 overlays and 5 lines name 4 and leave
    // More = 4.
    const int named = count <= fit ? count : fit - 1;
    legend.More = count - named;
    // Names are elided in the middle to about a third of the width, never narrower than the
    // stroke.
    const int maxText = std::max(m.stroke, width / 3 - 4 * m.gap - m.stroke);
    int textWidth = 0;
    for (int k = 0; k < named; ++k) {
        legend.Names.push_back(
            metrics.elidedText(overlays.items()[std::size_t(k)].Name, Qt::ElideMiddle, maxText));
        textWidth = std::max(textWidth, metrics.horizontalAdvance(legend.Names.back()));
    }
    if (legend.More > 0)
        textWidth = std::max(
            textWidth, metrics.horizontalAdvance(QStringLiteral("+%1 more").arg(legend.More)));
    const int lines = named + (legend.More > 0 ? 1 : 0);
    const int boxWidth = m.gap + m.stroke + m.gap + textWidth + m.gap;
    const int boxHeight = m.gap + m.line * lines + m.gap;
    // Top right, one pixel and a gap in from the corner.
    legend.Box = QRect(width - 1 - m.gap - boxWidth, 1 + m.gap, boxWidth, boxHeight);
    return legend;
}

void DrawOverlayLegend(QPainter &painter, const OverlaySet &overlays, int width, int height,
                       const QFont &font, const QColor &background)
{
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const OverlayLegend legend = LayOutOverlayLegend(overlays, width, height, metrics);
    // Empty when there are no overlays or no plot area.
    if (legend.Box.isEmpty()) {
        painter.restore();
        return;
    }
    const LegendMetrics m(metrics);
    const QRect &box = legend.Box;
    // Same text width as the layout, derived back from the box.
    const int textWidth = box.width() - 3 * m.gap - m.stroke;
    painter.fillRect(box, background);
    QPen frame(QColor::fromRgb(GridColor));
    frame.setWidth(0);
    painter.setPen(frame);
    painter.drawRect(box);
    for (std::size_t k = 0; k < legend.Names.size(); ++k) {
        const int top = box.top() + m.gap + int(k) * m.line;
        const int middle = top + m.line / 2;
        // Names[k] belongs to items()[k], since the named overlays are the first ones in order.
        QPen pen(overlays.items()[k].Color);
        pen.setWidth(std::max(1, m.line / 8));
        painter.setPen(pen);
        painter.drawLine(box.left() + m.gap, middle, box.left() + m.gap + m.stroke, middle);
        painter.setPen(Qt::black);
        painter.drawText(QRect(box.left() + 2 * m.gap + m.stroke, top, textWidth, m.line),
                         Qt::AlignLeft | Qt::AlignVCenter, legend.Names[k]);
    }
    if (legend.More > 0) {
        const int top = box.top() + m.gap + int(legend.Names.size()) * m.line;
        painter.setPen(Qt::black);
        painter.drawText(QRect(box.left() + 2 * m.gap + m.stroke, top, textWidth, m.line),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("+%1 more").arg(legend.More));
    }
    painter.restore();
}

} // namespace redox
