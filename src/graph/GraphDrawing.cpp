#include "graph/GraphDrawing.h"

#include "graph/LineRaster.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace redox {

namespace {

constexpr double PixelLimit = 100000;

double ClampPixel(double v)
{
    if (!(v >= -PixelLimit)) // also a NaN, which has no place on the plot
        return v > 0 ? PixelLimit : -PixelLimit;
    return v > PixelLimit ? PixelLimit : v;
}

// Half to even, as everywhere in the graph; the argument is already clamped.
int RoundPixel(double v)
{
    return int(std::nearbyint(v));
}

QPen GridPen(bool solid)
{
    QPen pen{QColor::fromRgb(GridColor)};
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(solid ? Qt::SolidLine : Qt::DotLine);
    return pen;
}

// Grid line numbers from the axis start up to its end; empty when the step
// would need more lines than any usable axis has.
bool GridRange(double a, double b, double s, double &first, double &last)
{
    if (s == 0)
        return false;
    first = std::nearbyint(a / s);
    last = std::nearbyint(b / s);
    constexpr double exact = 1e15; // beyond this, adding 1 no longer counts
    return std::abs(first) < exact && std::abs(last) < exact && last - first < 1000;
}

} // namespace

QImage NewPlotImage(int width, int height)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

double PotentialToPixel(const GraphState &graph, double potential)
{
    return ClampPixel((potential - graph.PotentialAxisMin) * graph.PotentialScale);
}

double CurrentToPixel(const GraphState &graph, double current)
{
    return ClampPixel((current - graph.CurrentAxisMin) * graph.CurrentScale);
}

QPoint ToPixel(const GraphState &graph, int height, double potential, double current)
{
    return QPoint(RoundPixel(PotentialToPixel(graph, potential)),
                  height - RoundPixel(CurrentToPixel(graph, current)));
}

double SmoothForDisplay(GraphState &graph, double current)
{
    const double v = graph.PenUp ? current
                                 : graph.FilteredCurrent * graph.DampingFactor +
                                       current * graph.DampingComplement;
    graph.FilteredCurrent = v;
    return v;
}

void DrawBackground(QPainter &painter, int width, int height, const QColor &background)
{
    if (width <= 0 || height <= 0)
        return;
    painter.fillRect(0, 0, width, height, background);
    QPen pen(Qt::black);
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width - 1, height - 1);
}

void DrawGrid(QPainter &painter, const GraphState &graph, int width, int height)
{
    double first = 0, last = 0;
    const double cs = GridStep(graph.CurrentAxisMin, graph.CurrentAxisMax);
    if (GridRange(graph.CurrentAxisMin, graph.CurrentAxisMax, cs, first, last)) {
        for (double i = first; i < last; ++i) {
            const int y = height - RoundPixel(ClampPixel((i * cs - graph.CurrentAxisMin) *
                                                         graph.CurrentScale));
            painter.setPen(GridPen(i == 0));
            painter.drawLine(0, y, width, y);
        }
    }
    const double ps = GridStep(graph.PotentialAxisMin, graph.PotentialAxisMax);
    if (GridRange(graph.PotentialAxisMin, graph.PotentialAxisMax, ps, first, last)) {
        for (double j = first; j <= last; ++j) {
            const int x = RoundPixel(
                ClampPixel((j * ps - graph.PotentialAxisMin) * graph.PotentialScale));
            if (x <= 0)
                continue;
            painter.setPen(GridPen(j == 0));
            painter.drawLine(x, 0, x, height);
        }
    }
}

void ComputePointCycles(DataSet &data, const GraphState &graph)
{
    const std::size_t count =
        std::min<std::size_t>(std::max(data.PointCount, 0), data.Points.size());
    data.PointCycles.assign(count, 0);
    if (count == 0)
        return;
    const bool startsAtEnd = graph.StartPotential == graph.MaxPotential ||
                             graph.StartPotential == graph.MinPotential;
    data.PointCycles[0] = 1;
    std::int64_t k = 1;
    for (std::size_t l = 1; l < count; ++l) {
        data.PointCycles[l] = std::uint8_t(startsAtEnd ? k : (k + 1) / 2);
        if (data.Points[l].Potential == graph.StartPotential)
            ++k;
    }
}

CurvePlotter::CurvePlotter(GraphCanvas &canvas, GraphState &graph, const QColor &color)
    : canvas_(canvas), graph_(graph), color_(color.rgb())
{
}

CurvePlotter::~CurvePlotter()
{
    Flush();
}

void CurvePlotter::DrawPoint(double potential, double current)
{
    const double px = PotentialToPixel(graph_, potential);
    const double v = SmoothForDisplay(graph_, current);
    const double py = CurrentToPixel(graph_, v);
    const QPoint p(RoundPixel(px), canvas_.Image.height() - RoundPixel(py));
    if (!graph_.PenUp && p != canvas_.PenPos) {
        lines_.emplace_back(canvas_.PenPos, p);
        if (lines_.size() >= 16384)
            Flush();
    }
    canvas_.PenPos = p;
    graph_.PenUp = false;
}

QRect CurvePlotter::Flush()
{
    for (const QLine &line : lines_)
        dirty_ |= QRect(line.p1(), line.p2()).normalized();
    DrawSolidLines(canvas_.Image, lines_.data(), lines_.size(), color_);
    lines_.clear();
    const QRect dirty = dirty_ & canvas_.Image.rect();
    dirty_ = QRect();
    return dirty;
}

void DrawGraph(GraphCanvas &canvas, GraphState &graph, DataSet &data, const GraphInputs &inputs,
               AxisLabels &labels)
{
    const int width = canvas.Image.width(), height = canvas.Image.height();
    XYFactors(inputs.Axes, inputs.PotStep, width, height, graph, labels);

    const double damping =
        DampingCoefficient(inputs.DampingText, inputs.DampingUnitIndex, inputs.MeasPeriod);
    graph.DampingFactor = damping;
    graph.DampingComplement = 1 - damping;

    if (!canvas.Image.isNull()) {
        QPainter painter(&canvas.Image);
        DrawBackground(painter, width, height, inputs.Background);
        DrawGrid(painter, graph, width, height);
    }
    labels.Label9Offset = RoundPixel(ClampPixel(graph.CurrentAxisMax * graph.CurrentScale));

    graph.PenUp = true;
    if (data.PointCount <= 0)
        return;
    ComputePointCycles(data, graph);
    CurvePlotter plotter(canvas, graph, inputs.CurrentLine);
    const std::size_t count = data.PointCycles.size();
    for (std::size_t i = 0; i < count; ++i)
        plotter.DrawPoint(data.Points[i].Potential, data.Points[i].Current);
}

QRect DrawPoint(GraphCanvas &canvas, GraphState &graph, double potential, double current,
                const QColor &color)
{
    CurvePlotter plotter(canvas, graph, color);
    plotter.DrawPoint(potential, current);
    return plotter.Flush();
}

} // namespace redox
