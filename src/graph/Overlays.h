#pragma once

#include "graph/GraphDrawing.h"
#include "measurement/DataSet.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace redox
{

// A reference curve from a saved data file, drawn under the measurement. It
// lives beside the data set and never enters it: a save writes only the
// measurement, a new run keeps the overlays.
struct Overlay {
    QString Name; // what the legend says: the file name without its folder
    std::vector<DataPoint> Points;
    QColor Color;
};

class OverlaySet
{
  public:
    // Appends a curve in the next overlay colour.
    void add(QString name, std::vector<DataPoint> points);
    // Replaces the points of the overlay called `name`, or adds it.
    void set(QString name, std::vector<DataPoint> points);
    // Takes the overlay called `name` away; false when there is none. The
    // others keep their colours.
    bool remove(const QString &name);
    void clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    const std::vector<Overlay> &items() const { return items_; }

  private:
    std::vector<Overlay> items_;
};

// Every overlay as a polyline of its points, unsmoothed (the display damping
// belongs to the live measurement), in the plot's scaling.
void DrawOverlays(GraphCanvas &canvas, const GraphState &graph, const OverlaySet &overlays);

// What the legend shows: a stroke of each overlay's colour and its name,
// long names cut in the middle, as many lines as fit in a fifth of the plot's
// height (at most kLegendLines), the last of them "+k more" when there are
// more overlays than lines; the box in the top right corner that holds them,
// never wider than a third of the plot.
inline constexpr int kLegendLines = 8;
struct OverlayLegend {
    QRect Box;
    std::vector<QString> Names; // one per line, the overlays' in order
    int More = 0;               // overlays left out, told on one more line
};
OverlayLegend LayOutOverlayLegend(const OverlaySet &overlays, int width, int height,
                                  const QFontMetrics &metrics);

// The legend, on the background colour so the grid does not run through the
// text. Nothing without overlays.
void DrawOverlayLegend(QPainter &painter, const OverlaySet &overlays, int width, int height,
                       const QFont &font, const QColor &background);

} // namespace redox
