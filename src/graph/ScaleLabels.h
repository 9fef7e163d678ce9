#pragma once

#include "graph/GraphState.h"
#include "graph/PlotAxis.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

namespace redox
{

// The value at each grid line, written inside the plot frame: potentials in
// mV along the bottom edge, currents in the display unit (`unitText`) along
// the left edge, and the axis titles "E / mV" (bottom right) and
// "I / <unit>" (top left); a time axis (`x`) has its values in s and "t / s". A value is left out where it would run into a
// title, a neighbour or the frame, so no two texts ever overlap. Draws with
// the painter's pen colour onto whatever device it paints, so the screen,
// an exported picture and the printed report share it.
struct ScaleLabel {
    QString Text;
    QRect Box; // where it was written
};
std::vector<ScaleLabel> DrawScaleLabels(QPainter &painter, const GraphState &graph, int width,
                                        int height, const QString &unitText, const QFont &font,
                                        const PlotXAxis &x = {});

// Decimals that tell the grid values `step` apart: none for a whole step,
// one for 0.5 or 0.2, and so on.
int ScaleDecimals(double step);

} // namespace redox
