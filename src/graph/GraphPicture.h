#pragma once

#include "figure/Figure.h"
#include "graph/GraphState.h"
#include "graph/XAxisText.h"
#include "measurement/DataSet.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <span>

namespace redox
{

class OverlaySet;

// The title and axis titles a user typed for a figure; an empty one keeps
// the figure's own.
struct FigureTitles {
    QString Title, X, Y;
    bool operator==(const FigureTitles &) const = default;
};

// What the graph shows, copied from the window (or from the settings and
// files on the command line): the figure is made from this alone.
struct GraphPictureInputs {
    GraphState Graph;  // axis ends, current unit and damping as on screen
    QString Name;      // the measurement's file name, for the legend
    std::span<const DataPoint> Points;
    std::span<const std::uint8_t> Cycles; // one per point; used with CycleColors
    const OverlaySet *Overlays = nullptr;
    QColor Background = Qt::white;
    QColor CurveColor = QColor(0, 0, 255);
    QString UnitText; // the current unit's name, as the settings spell it
    XAxisText X;      // the x quantity's title and unit
    bool CycleColors = false;
    FigureTitles Titles;
};

// The voltammogram as a figure: E / mV against I / <unit> over the window's
// axes, the overlays first with wider lines so that the measurement drawn
// over them never hides one, then the measurement smoothed as on screen,
// one curve per cycle in the cycle colours when asked (earlier cycles a
// little wider), each named in the legend: the measurement by its file name,
// a cycle as "<name>, cycle N", an overlay by its own name.
Figure VoltammogramFigure(const GraphPictureInputs &inputs);

} // namespace redox
