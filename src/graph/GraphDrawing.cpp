/*
 * Maps potentials and currents to pixels and draws the plot. DrawGraph rescales, sets the damping,
 * paints background, grid and overlays, and then replays the stored points through CurvePlotter;
 * DrawPoint adds one live point the same way. CurvePlotter smooths each current with the filter
 * state in GraphState, joins the point to the canvas pen position, batches the segments and widens
 * a dirty rectangle that Flush returns. GraphState.PenUp and GraphCanvas.PenPos are shared by full
 * and live drawing, so a live point continues from where the redraw ended. Flag rings are drawn
 * after the curve.
 */
#include "graph/GraphDrawing.h"

#include "flags/PointFlags.h"
#include "graph/CurvePalette.h"
#include "graph/FlagMarks.h"
#include "graph/LineRaster.h"
#include "graph/Overlays.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

namespace redox
{

namespace
{

// The clamp keeps pixel values far inside int range before rounding.
constexpr double PixelLimit = 100000;

double ClampPixel(double v)
{
    // The negated test also catches NaN, and since v > 0 is false for NaN, a NaN goes to
    // -PixelLimit.
    if (!(v >= -PixelLimit)) // also a NaN, which has no place on the plot
        return v > 0 ? PixelLimit : -PixelLimit;
    return v > PixelLimit ? PixelLimit : v;
}

// Half to even, as everywhere in the graph; the argument is already clamped
// well within 2^51, where adding and taking away 1.5 * 2^52 leaves exactly
// the value rounded in the default (to nearest, ties to even) mode. This is
// the inner loop of every redraw, and far cheaper than a library call.
inline int RoundPixel(double v)
{
    constexpr double shifter = 6755399441055744.0;
    // For example, 2.5 gives 2 and 3.5 gives 4.
    return int((v + shifter) - shifter);
}

inline double ToPotentialPixel(const GraphState &graph, double potential)
{
    // Pixels count from the axis minimum: with a minimum of -0.5 V and 400 px/V, 0 V lies at 200.
    return ClampPixel((potential - graph.PotentialAxisMin) * graph.PotentialScale);
}

inline double ToCurrentPixel(const GraphState &graph, double current)
{
    return ClampPixel((current - graph.CurrentAxisMin) * graph.CurrentScale);
}

QPen GridPen(bool solid)
{
    QPen pen{QColor::fromRgb(GridColor)};
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the transform.
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(solid ? Qt::SolidLine : Qt::DotLine);
    return pen;
}

// Grid line numbers from the axis start up to its end; empty when the step
// would need more lines than any usable axis has.
bool GridRange(double a, double b, double s, double &first, double &last)
{
    // A zero step would divide to infinity, so no grid lines are drawn.
    if (s == 0)
        return false;
    first = std::nearbyint(a / s);
    last = std::nearbyint(b / s);
    constexpr double exact = 1e15; // beyond this, adding 1 no longer counts
    // The bounds keep the double loop counter exact and the number of lines below 1000.
    return std::abs(first) < exact && std::abs(last) < exact && last - first < 1000;
}

} // namespace

QImage NewPlotImage(int width, int height)
{
    // Negative sizes become 0 and give a null image, which the drawing steps check for.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

double PotentialToPixel(const GraphState &graph, double potential)
{
    return ToPotentialPixel(graph, potential);
}

double CurrentToPixel(const GraphState &graph, double current)
{
    return ToCurrentPixel(graph, current);
}

QPoint ToPixel(const GraphState &graph, int height, double potential, double current)
{
    return QPoint(RoundPixel(PotentialToPixel(graph, potential)),
                  height - RoundPixel(CurrentToPixel(graph, current)));
}

namespace
{
inline double Smooth(GraphState &graph, double current)
{
    // After a pen lift the filter restarts at the raw current. Otherwise it mixes in the previous
    // value: factor 0.8, previous 10 and new 20 give 12.
    const double v = graph.PenUp ? current
                                 : graph.FilteredCurrent * graph.DampingFactor +
                                       current * graph.DampingComplement;
    graph.FilteredCurrent = v;
    return v;
}
} // namespace

void DrawBackground(QPainter &painter, int width, int height, const QColor &background)
{
    if (width <= 0 || height <= 0)
        return;
    painter.fillRect(0, 0, width, height, background);
    QPen pen(Qt::black);
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline is drawn at width-1 and height-1 so that it lies inside the image.
    painter.drawRect(0, 0, width - 1, height - 1);
}

void DrawGrid(QPainter &painter, const GraphState &graph, int width, int height)
{
    double first = 0, last = 0;
    const double cs = GridStep(graph.CurrentAxisMin, graph.CurrentAxisMax);
    if (GridRange(graph.CurrentAxisMin, graph.CurrentAxisMax, cs, first, last)) {
        // The loop stops before last, so no line is drawn at the top end of the current axis.
        for (double i = first; i < last; ++i) {
            const int y =
                height -
                RoundPixel(ClampPixel((i * cs - graph.CurrentAxisMin) * graph.CurrentScale));
            painter.setPen(GridPen(i == 0));
            painter.drawLine(0, y, width, y);
        }
    }
    const double ps = GridStep(graph.PotentialAxisMin, graph.PotentialAxisMax);
    if (GridRange(graph.PotentialAxisMin, graph.PotentialAxisMax, ps, first, last)) {
        for (double j = first; j <= last; ++j) {
            const int x =
                RoundPixel(ClampPixel((j * ps - graph.PotentialAxisMin) * graph.PotentialScale));
            // A line at x <= 0 would fall on the left outline.
            if (x <= 0)
                continue;
            painter.setPen(GridPen(j == 0));
            painter.drawLine(x, 0, x, height);
        }
    }
}

CurvePlotter::CurvePlotter(GraphCanvas &canvas, GraphState &graph, const QColor &color)
    : canvas_(canvas), graph_(graph), color_(color.rgb()), height_(canvas.Image.height())
{
}

CurvePlotter::~CurvePlotter()
{
    // Segments still collected when a plotter goes out of scope are drawn here.
    Flush();
}

void CurvePlotter::DrawPoint(double potential, double current)
{
    const double px = ToPotentialPixel(graph_, potential);
    const double v = Smooth(graph_, current);
    const double py = ToCurrentPixel(graph_, v);
    const QPoint p(RoundPixel(px), height_ - RoundPixel(py));
    // A point right after a pen lift, or on the same pixel, only moves the pen, so no zero-length
    // segment is kept.
    if (!graph_.PenUp && p != canvas_.PenPos) {
        lines_.emplace_back(canvas_.PenPos, p);
        left_ = std::min({left_, p.x(), canvas_.PenPos.x()});
        right_ = std::max({right_, p.x(), canvas_.PenPos.x()});
        top_ = std::min({top_, p.y(), canvas_.PenPos.y()});
        bottom_ = std::max({bottom_, p.y(), canvas_.PenPos.y()});
        // Flushing every 16384 segments bounds the memory a long data set needs.
        if (lines_.size() >= 16384)
            Flush();
    }
    canvas_.PenPos = p;
    graph_.PenUp = false;
}

QRect CurvePlotter::Flush()
{
    DrawSolidLines(canvas_.Image, lines_.data(), lines_.size(), color_);
    lines_.clear();
    // The box still holds its initial extremes, so nothing was drawn.
    if (left_ > right_)
        return QRect();
    const QRect dirty = QRect(QPoint(left_, top_), QPoint(right_, bottom_)) & canvas_.Image.rect();
    // The box is reset to empty so the next batch's area starts afresh.
    left_ = top_ = std::numeric_limits<int>::max();
    right_ = bottom_ = std::numeric_limits<int>::min();
    return dirty;
}

void DrawGraph(GraphCanvas &canvas, GraphState &graph, const SweepLimits &limits, DataSet &data,
               const GraphInputs &inputs, AxisLabels &labels)
{
    const int width = canvas.Image.width(), height = canvas.Image.height();
    XYFactors(limits, inputs.Axes, width, height, graph, labels);

    const double damping =
        DampingCoefficient(inputs.DampingText, inputs.DampingUnitIndex, inputs.MeasPeriod);
    graph.DampingFactor = damping;
    // The complement is stored so each point's smoothing needs no subtraction.
    graph.DampingComplement = 1 - damping;

    if (!canvas.Image.isNull()) {
        QPainter painter(&canvas.Image);
        DrawBackground(painter, width, height, inputs.Background);
        DrawGrid(painter, graph, width, height);
    }
    labels.Label9Offset = RoundPixel(ClampPixel(graph.CurrentAxisMax * graph.CurrentScale));
    if (inputs.Overlays && !canvas.Image.isNull())
        DrawOverlays(canvas, graph, *inputs.Overlays);

    // Lifting the pen keeps the first stored point from joining the last live position and
    // restarts the filter.
    graph.PenUp = true;
    if (data.PointCount <= 0)
        return;
    // Cycle numbers are refreshed first, because ShownPoints reads PointCycles.
    inputs.Method->NumberCycles(data);
    const PointRange shown = ShownPointsOrAll(data, inputs.Cycles.Cycle);
    // Flagged points are ringed after the curve, so that no line covers a ring.
    std::vector<QPoint> flagged;
    // After DrawPoint the pen position is the point's pixel, so a ring lands where the curve
    // passes.
    const auto noteFlag = [&](std::int32_t i) {
        if (IsFlagged(data.PointFlags, i))
            flagged.push_back(canvas.PenPos);
    };
    if (!inputs.Cycles.Colors) {
        {
            CurvePlotter plotter(canvas, graph, inputs.CurrentLine);
            for (std::int32_t i = shown.first; i < shown.end; ++i) {
                plotter.DrawPoint(data.Points[std::size_t(i)].Potential,
                                  data.Points[std::size_t(i)].Current);
                noteFlag(i);
            }
        }
        DrawFlagMarks(canvas.Image, flagged);
        return;
    }
    // One plotter a cycle; the pen runs on from one cycle into the next.
    std::int32_t i = shown.first;
    // Colouring starts at the chosen cycle's own colour, or at cycle 1 when all cycles are shown
    // or the chosen one has no points.
    int cycle = ShownPoints(data, inputs.Cycles.Cycle).empty() || inputs.Cycles.Cycle <= 0
                    ? 1
                    : inputs.Cycles.Cycle;
    while (i < shown.end) {
        // Each run of equal cycle numbers gets a new plotter, whose destructor draws that run at
        // the end of the loop body.
        CurvePlotter plotter(canvas, graph, CycleColor(cycle));
        const std::uint8_t number = data.PointCycles[std::size_t(i)];
        do {
            plotter.DrawPoint(data.Points[std::size_t(i)].Potential,
                              data.Points[std::size_t(i)].Current);
            noteFlag(i);
            ++i;
        } while (i < shown.end && data.PointCycles[std::size_t(i)] == number);
        ++cycle;
    }
    DrawFlagMarks(canvas.Image, flagged);
}

QRect DrawPoint(GraphCanvas &canvas, GraphState &graph, double potential, double current,
                const QColor &color)
{
    CurvePlotter plotter(canvas, graph, color);
    plotter.DrawPoint(potential, current);
    // Flush hands back the dirty rectangle, and the destructor's flush then finds nothing left to
    // draw.
    return plotter.Flush();
}

} // namespace redox
