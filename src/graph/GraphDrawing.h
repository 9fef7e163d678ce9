#pragma once

#include "graph/CycleView.h"
#include "graph/GraphScaling.h"
#include "graph/GraphState.h"
#include "measurement/DataSet.h"
#include "technique/Techniques.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <limits>
#include <vector>

class QPainter;

namespace redox
{

class OverlaySet;

// The plot area's picture. The graph is drawn into it outside any paint
// event; the widget only copies it to the screen. PenPos is where the curve
// continues from, as a canvas pen would hold it.
struct GraphCanvas {
    QImage Image;
    QPoint PenPos;
};

// A plot image of the given size, in the format the curve drawing writes to.
QImage NewPlotImage(int width, int height);

// World to pixel mapping of the plot (x right from the left edge, y down from
// the top), unrounded and held within +-100000 pixels so that far outliers
// stay drawable.
double PotentialToPixel(const GraphState &graph, double potential);
double CurrentToPixel(const GraphState &graph, double current); // height above the bottom
QPoint ToPixel(const GraphState &graph, int height, double potential, double current);

inline constexpr QRgb GridColor = 0x808080;

// Fills the plot with the background inside a black one-pixel outline.
void DrawBackground(QPainter &painter, int width, int height, const QColor &background);

// The grid: dotted grey lines at the grid steps of both axes, solid where
// the current or the potential is zero. The last current line (at the top
// end of the axis) and vertical lines at x <= 0 are left out.
void DrawGrid(QPainter &painter, const GraphState &graph, int width, int height);

// Plots points one after another as DrawPoint does, collecting the segments
// so that a full redraw draws them in one go.
class CurvePlotter
{
  public:
    CurvePlotter(GraphCanvas &canvas, GraphState &graph, const QColor &color);
    ~CurvePlotter();
    CurvePlotter(const CurvePlotter &) = delete;
    CurvePlotter &operator=(const CurvePlotter &) = delete;

    void DrawPoint(double potential, double current);
    // Draws what has been collected; returns the area that changed.
    QRect Flush();

  private:
    GraphCanvas &canvas_;
    GraphState &graph_;
    QRgb color_;
    int height_;
    std::vector<QLine> lines_;
    // The area the collected lines cover.
    int left_ = std::numeric_limits<int>::max(), top_ = std::numeric_limits<int>::max();
    int right_ = std::numeric_limits<int>::min(), bottom_ = std::numeric_limits<int>::min();
};

// Everything a full redraw reads besides the data set.
struct GraphInputs {
    LimitTexts Axes; // for the axis labels, which show the texts as typed
    QString DampingText;
    int DampingUnitIndex = -1;
    double MeasPeriod = 0; // s
    QColor Background = QColor(255, 255, 255);
    QColor CurrentLine = QColor(0, 0, 255);
    const OverlaySet *Overlays = nullptr; // reference curves, drawn under the data
    CycleChoice Cycles;                   // which cycles, in which colours
    // The measurement's technique, which numbers the points' cycles.
    const Technique *Method = &CyclicVoltammetry();
};

// Wipes and redraws the whole plot: scaling to the sweep's limits, damping, background, grid, the
// overlays, and every stored point of the cycles shown from the first, with
// the pen lifted before it.
void DrawGraph(GraphCanvas &canvas, GraphState &graph, const SweepLimits &limits, DataSet &data,
               const GraphInputs &inputs, AxisLabels &labels);

// One live point onto the existing plot; returns the area that changed.
QRect DrawPoint(GraphCanvas &canvas, GraphState &graph, double potential, double current,
                const QColor &color);

} // namespace redox
