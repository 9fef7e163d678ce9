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
    const QColor color = OverlayColor(int(items_.size()));
    items_.push_back({std::move(name), std::move(points), color});
}

void OverlaySet::set(QString name, std::vector<DataPoint> points)
{
    for (Overlay &o : items_)
        if (o.Name == name) {
            o.Points = std::move(points);
            return;
        }
    add(std::move(name), std::move(points));
}

bool OverlaySet::remove(const QString &name)
{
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
            if (!first && next != previous)
                lines.emplace_back(previous, next);
            previous = next;
            first = false;
        }
        DrawSolidLines(canvas.Image, lines.data(), lines.size(), overlay.Color.rgb());
    }
}

void DrawOverlayLegend(QPainter &painter, const OverlaySet &overlays, int width, int height,
                       const QFont &font, const QColor &background)
{
    if (overlays.empty() || width <= 0 || height <= 0)
        return;
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const int line = metrics.height();
    const int stroke = metrics.horizontalAdvance(QStringLiteral("MMM"));
    const int gap = std::max(2, line / 4);
    // Long names are cut in the middle so the legend never covers half the plot.
    const int maxText = std::max(stroke, width / 3);
    int textWidth = 0;
    std::vector<QString> names;
    for (const Overlay &overlay : overlays.items()) {
        names.push_back(metrics.elidedText(overlay.Name, Qt::ElideMiddle, maxText));
        textWidth = std::max(textWidth, metrics.horizontalAdvance(names.back()));
    }
    const int boxWidth = gap + stroke + gap + textWidth + gap;
    const int boxHeight = gap + line * int(names.size()) + gap;
    const QRect box(width - 1 - gap - boxWidth, 1 + gap, boxWidth, boxHeight);
    painter.fillRect(box, background);
    QPen frame(QColor::fromRgb(GridColor));
    frame.setWidth(0);
    painter.setPen(frame);
    painter.drawRect(box);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const int top = box.top() + gap + int(k) * line;
        const int middle = top + line / 2;
        QPen pen(overlays.items()[k].Color);
        pen.setWidth(std::max(1, line / 8));
        painter.setPen(pen);
        painter.drawLine(box.left() + gap, middle, box.left() + gap + stroke, middle);
        painter.setPen(Qt::black);
        painter.drawText(QRect(box.left() + 2 * gap + stroke, top, textWidth, line),
                         Qt::AlignLeft | Qt::AlignVCenter, names[k]);
    }
    painter.restore();
}

} // namespace redox
