#include "graph/GraphPicture.h"

#include "graph/CurvePalette.h"
#include "graph/Overlays.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace redox
{

namespace
{

constexpr double kOverlayWidth = 1.8;

QString OrDefault(const QString &typed, const QString &own)
{
    return typed.trimmed().isEmpty() ? own : typed;
}

} // namespace

Figure VoltammogramFigure(const GraphPictureInputs &inputs)
{
    const GraphState &graph = inputs.Graph;
    const double unit = graph.CurrentUnitFactor > 0 ? graph.CurrentUnitFactor : 1;
    Figure figure;
    figure.Title = inputs.Titles.Title;
    const double perX = inputs.X.PerStored;
    figure.X = {OrDefault(inputs.Titles.X, AxisTitle(inputs.X.Symbol, inputs.X.Unit)),
                graph.PotentialAxisMin * perX, graph.PotentialAxisMax * perX};
    figure.Y = {OrDefault(inputs.Titles.Y, AxisTitle(QStringLiteral("I"), inputs.UnitText)),
                graph.CurrentAxisMin / unit, graph.CurrentAxisMax / unit};
    figure.Background = inputs.Background;

    if (inputs.Overlays)
        for (const Overlay &overlay : inputs.Overlays->items()) {
            FigureCurve curve{overlay.Name, overlay.Color, CurveStyle::Line, kOverlayWidth, {}};
            curve.Points.reserve(overlay.Points.size());
            for (const DataPoint &p : overlay.Points)
                curve.Points.emplace_back(p.Potential * perX, p.Current / unit);
            figure.Curves.push_back(std::move(curve));
        }

    const QString name = inputs.Name.isEmpty() ? QStringLiteral("Measurement") : inputs.Name;
    const bool byCycle = inputs.CycleColors && inputs.Cycles.size() >= inputs.Points.size();
    // A curve per cycle in the order the cycles come; a cycle's curve
    // starts at the last point of the one before, so the line is unbroken.
    std::map<int, std::size_t> curveOfCycle;
    const std::size_t first = figure.Curves.size();
    double filtered = 0;
    int cycle = -1;
    for (std::size_t k = 0; k < inputs.Points.size(); ++k) {
        const DataPoint &p = inputs.Points[k];
        filtered = k == 0 ? p.Current : SmoothStep(filtered, p.Current, graph.DampingFactor);
        const QPointF point(p.Potential * perX, filtered / unit);
        const int now = byCycle ? int(inputs.Cycles[k]) : 0;
        if (now != cycle) {
            auto [at, added] = curveOfCycle.try_emplace(now, figure.Curves.size());
            if (added)
                figure.Curves.push_back(
                    {byCycle ? QStringLiteral("%1, cycle %2").arg(name).arg(now) : name,
                     byCycle ? CycleColor(now) : inputs.CurveColor, CurveStyle::Line, 1, {}});
            FigureCurve &curve = figure.Curves[at->second];
            if (!curve.Points.empty())
                curve.Points.emplace_back(NAN, NAN);
            if (k > 0)
                curve.Points.push_back(figure.Curves[curveOfCycle[cycle]].Points.back());
            cycle = now;
        }
        figure.Curves[curveOfCycle[cycle]].Points.push_back(point);
    }
    // Thinner on top: each cycle is drawn over the ones before it.
    const std::size_t cycles = figure.Curves.size() - first;
    for (std::size_t k = first; k < figure.Curves.size(); ++k)
        figure.Curves[k].Width = std::min(2.0, 1 + 0.3 * double(cycles - 1 - (k - first)));
    return figure;
}

} // namespace redox
