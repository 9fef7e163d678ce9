#pragma once

#include "graph/PlotAxis.h"

#include "graph/GraphScaling.h"
#include "graph/GraphState.h"
#include "measurement/DataSet.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <span>

class QPainter;

namespace redox
{

class OverlaySet;

// What the graph shows, copied from the window: the picture is drawn from
// this alone, at any size and on any device.
struct GraphPictureInputs {
    GraphState Graph;  // axis ends, units, digits and damping as on screen
    AxisLabels Labels; // the texts beside the plot
    std::span<const DataPoint> Points;
    std::span<const std::uint8_t> Cycles; // one per point; used with CycleColors
    const OverlaySet *Overlays = nullptr;
    QColor Background = Qt::white;
    QColor CurveColor = QColor(0, 0, 255);
    QString UnitText; // the current unit's name
    PlotXAxis XAxis;  // what the grid values along the bottom are
    bool ScaleLabels = true;
    bool CycleColors = false;
};

// The whole graph in a rectangle of `size` pixels: the axis end labels and
// the "0" beside the plot as the window places them, and inside the frame
// the grid, the overlays with their legend, the curve (smoothed as on
// screen) and, when asked, the grid values. Drawn with vector operations,
// so an SVG keeps lines and real text.
void DrawGraphPicture(QPainter &painter, QSize size, const GraphPictureInputs &inputs,
                      const QFont &font);

// The picture as an image of exactly `size` pixels.
QImage GraphPictureImage(QSize size, const GraphPictureInputs &inputs, const QFont &font);

// The picture written to a file through a temporary file, as PNG (`size`
// pixels) or SVG (a `size` view box, text kept as text). False with the
// reason when it could not be written.
bool ExportGraphPng(const QString &path, QSize size, const GraphPictureInputs &inputs,
                    const QFont &font, QString *error);
bool ExportGraphSvg(const QString &path, QSize size, const GraphPictureInputs &inputs,
                    const QFont &font, QString *error);

// Largest picture side the export accepts, in pixels.
inline constexpr int kMaxPictureSide = 20000;

} // namespace redox
