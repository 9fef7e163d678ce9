#pragma once

#include "graph/GraphDrawing.h"
#include "measurement/DataSet.h"

#include <QColor>
#include <QFont>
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

// A small legend in the top right corner of the plot: a stroke of each
// overlay's colour and its name, on the background colour so the grid does
// not run through the text. Nothing without overlays.
void DrawOverlayLegend(QPainter &painter, const OverlaySet &overlays, int width, int height,
                       const QFont &font, const QColor &background);

} // namespace redox
