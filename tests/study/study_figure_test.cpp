/*
 * Checks the scan-rate figure. Two series lying exactly on lines against the root of the speed are
 * fitted and turned into a figure with a line through the origin. The figure is then painted and
 * checked for titles, curves, ticks, legend and a grey pixel of that line.
 */
#include "figure/FigurePainter.h"
#include "study/StudyFigure.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace redox
{
namespace
{

StudySeries Series(double slope, double intercept)
{
    StudySeries s;
    std::vector<double> x, y;
    for (double v : {0.05, 0.1, 0.2, 0.5}) {
        // Exact points make the fit return slope and intercept unchanged: slope 30, intercept 0.5
        // and v 0.05 give x 0.2236 and y 7.208.
        s.points.emplace_back(std::sqrt(v), slope * std::sqrt(v) + intercept);
        x.push_back(s.points.back().x());
        y.push_back(s.points.back().y());
    }
    s.line = FitLine(x, y);
    return s;
}

TEST(StudyFigure, NamesEveryCurveTicksBetweenTheEndsAndDrawsTheLineDComesFrom)
{
    const StudySeries anodic = Series(30, 0.5), cathodic = Series(28, 0.2);
    const Figure figure = StudyFigure(anodic, cathodic, anodic.line->originSlope);
    EXPECT_EQ(figure.X.Title, "v^1/2 / (V/s)^1/2");
    EXPECT_EQ(figure.Y.Title, QStringLiteral("|ip| / µA"));
    EXPECT_EQ(figure.X.Min, 0);
    EXPECT_EQ(figure.Y.Min, 0);
    ASSERT_EQ(figure.Curves.size(), 5u);
    // The origin line comes first among the five curves, ahead of the two series.
    const FigureCurve &origin = figure.Curves.front();
    EXPECT_EQ(origin.Points.front(), QPointF(0, 0));
    EXPECT_NEAR(origin.Points.back().y() / origin.Points.back().x(), anodic.line->originSlope,
                1e-9);

    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    const FigureLayout layout =
        DrawFigure(painter, QRectF(image.rect()), figure, StyleForSize(QSizeF(160, 120), 127));
    painter.end();
    EXPECT_GE(layout.XTicks.Values.size(), 4u);
    EXPECT_GE(layout.YTicks.Values.size(), 4u);
    EXPECT_EQ(layout.Legend.size(), 5u);
    // The origin line shows between the points, in its own grey.
    bool grey = false;
    for (int y = 0; y < image.height() && !grey; ++y)
        for (int x = 0; x < image.width() && !grey; ++x)
            grey = image.pixelColor(x, y) == kDiffusionLineColor &&
                   layout.Frame.contains(QPointF(x, y)) && !layout.LegendBox.contains(QPointF(x, y));
    EXPECT_TRUE(grey);

    // Without a line through the origin (D off the working curve) it is left out.
    EXPECT_EQ(StudyFigure(anodic, cathodic, std::nullopt).Curves.size(), 4u);
}

} // namespace
} // namespace redox
