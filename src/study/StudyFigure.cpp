/*
 * Builds the scan-rate plot from two series and an optional slope. The axes run from zero to a
 * round end just past the largest point of either series. A line through the origin is added only
 * for a finite slope. Each direction then adds its fit line, when it has one, followed by its
 * points, when there are any.
 */
#include "study/StudyFigure.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// A round axis end above `value`: 1, 2 or 5 times a power of ten.
double RoundCeiling(double value)
{
    // Zero, negative or non-finite input gives 1, which is what an empty plot gets.
    if (!(value > 0) || !std::isfinite(value))
        return 1;
    // For 0.87 the decade is 0.1 and the end is 1.0; for 3.2 it is 5. The small tolerance keeps
    // 2.0 from being pushed up to 5 by rounding in pow.
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * decade >= value * (1 - 1e-12))
            return m * decade;
    return 10 * decade;
}

FigureCurve LineAcross(const QString &name, const QColor &color, double slope, double intercept,
                       double xMax)
{
    // Two points suffice: x = 0 and x = xMax.
    return {name, color, CurveStyle::Line, 1, {QPointF(0, intercept), QPointF(xMax, slope * xMax + intercept)}};
}

} // namespace

Figure StudyFigure(const StudySeries &anodic, const StudySeries &cathodic,
                   std::optional<double> diffusionSlope)
{
    // Starting at zero means negative values never shrink an axis.
    double xMax = 0, yMax = 0;
    for (const StudySeries *s : {&anodic, &cathodic})
        for (const QPointF &q : s->points)
            xMax = std::max(xMax, q.x()), yMax = std::max(yMax, q.y());
    // The 5% margin keeps the largest point off the axis end.
    xMax = RoundCeiling(xMax * 1.05);
    yMax = RoundCeiling(yMax * 1.05);

    Figure figure;
    figure.X = {AxisTitle(QStringLiteral("v^1/2"), QStringLiteral("(V/s)^1/2")), 0, xMax};
    figure.Y = {AxisTitle(QStringLiteral("|ip|"), QStringLiteral("uA")), 0, yMax};
    if (diffusionSlope && std::isfinite(*diffusionSlope))
        figure.Curves.push_back(LineAcross(QStringLiteral("through 0, gives D"),
                                           kDiffusionLineColor, *diffusionSlope, 0, xMax));
    for (const auto &[series, color, style, name] :
         {std::tuple{&anodic, kAnodicColor, CurveStyle::Dots, QStringLiteral("ipa")},
          std::tuple{&cathodic, kCathodicColor, CurveStyle::Squares, QStringLiteral("|ipc|")}}) {
        if (series->line)
            figure.Curves.push_back(LineAcross(name + QStringLiteral(" fit"), color,
                                               series->line->slope, series->line->intercept, xMax));
        if (!series->points.empty())
            figure.Curves.push_back({name, color, style, 1, series->points});
    }
    return figure;
}

} // namespace redox
