// The plot's x axis for a technique measured against time: scaled to the
// run's time, its grid values and title in s, and the markers' readouts too.
#include "graph/GraphDrawing.h"
#include "graph/PlotAxis.h"
#include "graph/XAxisText.h"
#include "graph/ScaleLabels.h"
#include "graph/ZoomMarkers.h"
#include "measurement/Experiment.h"
#include "technique/Techniques.h"
#include "label_font.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace redox
{
namespace
{

TEST(PlotAxis, EachTechniqueSaysWhatItsXIsInOnePlace)
{
    const XAxisText cv = XAxisTextOf(CyclicVoltammetry().X());
    EXPECT_EQ(cv.PerStored, 1000);
    EXPECT_EQ(cv.Unit, "mV");
    EXPECT_EQ(cv.Title(), "E / mV");
    const XAxisText ca = XAxisTextOf(TechniqueByKey(u"ca")->X());
    EXPECT_EQ(ca.PerStored, 1);
    EXPECT_EQ(ca.Unit, "s");
    EXPECT_EQ(ca.Title(), "t / s");
}

// A voltammogram's limits are the sweep's, untouched; a chronoamperogram's
// x runs from 0 to the end of its run (the default's 10 s step, sampled
// every 10 ms, and the store's two extra slots), or to its last point when
// that lies further.
TEST(PlotAxis, TheXAxisOfATimeBasedTechniqueRunsOverItsTime)
{
    Experiment e;
    e.SetText(MethodField::PotMinEdit, "-100");
    e.SetText(MethodField::PotMaxEdit, "900");
    e.TakeLimits();
    LimitTexts texts = e.CurrentLimitTexts();
    const LimitTexts typed = texts;
    const SweepLimits swept = PlottedLimits(e, texts);
    EXPECT_EQ(swept.MinPotential, e.Limits().MinPotential);
    EXPECT_EQ(swept.MaxPotential, e.Limits().MaxPotential);
    EXPECT_EQ(texts.PotMin, typed.PotMin);
    EXPECT_EQ(texts.PotMax, typed.PotMax);

    e.SetTechnique(*TechniqueByKey(u"ca"));
    e.TakeLimits();
    texts = e.CurrentLimitTexts();
    const SweepLimits timed = PlottedLimits(e, texts);
    EXPECT_EQ(timed.MinPotential, 0);
    EXPECT_NEAR(timed.MaxPotential, 10.02, 1e-9);
    EXPECT_EQ(texts.PotMin, "0");
    EXPECT_EQ(texts.PotMax, "10.02");
    EXPECT_EQ(timed.CurrentMax, e.Limits().CurrentMax) << "the currents stay the sweep's";
    EXPECT_EQ(e.Limits().MaxPotential, 0.8) << "the instrument's range still follows the steps";

    e.Data().Points = {{0, 0}, {6.0, 1e-6}, {12.5, 1e-6}};
    e.Data().PointCount = 3;
    texts = e.CurrentLimitTexts();
    EXPECT_NEAR(PlottedLimits(e, texts).MaxPotential, 12.5, 1e-9);
}


// 0 ... 10 s against -20 ... 20 uA on 600 x 400 pixels.
GraphState TimePlot()
{
    GraphState graph;
    AxisLabels labels;
    const LimitTexts axes{"0", "0", "0", "10000", "-20", "20", 2};
    XYFactors(SweepLimitsOf(axes, 1), axes, 600, 400, graph, labels);
    return graph;
}

// The grid values along a time axis are seconds under "t / s"; they were
// written as thousands under "E / mV".
TEST(PlotAxis, GridValuesAndTitleOfATimeAxisAreInSeconds)
{
    QImage image = NewPlotImage(600, 400);
    QPainter painter(&image);
    QStringList texts;
    for (const ScaleLabel &label :
         DrawScaleLabels(painter, TimePlot(), 600, 400, QStringLiteral("uA"), testing::LabelFont(),
                         XAxisTextOf((*TechniqueByKey(u"ca")).X())))
        texts << label.Text;
    EXPECT_TRUE(texts.contains("t / s")) << texts.join(' ').toStdString();
    EXPECT_FALSE(texts.contains("E / mV"));
    EXPECT_TRUE(texts.contains("5")) << texts.join(' ').toStdString();
    EXPECT_FALSE(texts.contains("5000"));
}

// A marker on a chronoamperogram reads its point's time in s.
TEST(PlotAxis, AMarkerReadsTheTimeOfItsPoint)
{
    DataSet data;
    data.Points = {{0, 0}, {2.5, 5e-6}, {5, 4e-6}, {7.5, 3e-6}};
    data.PointCount = 4;
    PlotContext plot;
    plot.graph = TimePlot();
    plot.height = 400;
    plot.unitText = QStringLiteral("uA");
    plot.x = XAxisTextOf((*TechniqueByKey(u"ca")).X());
    QImage canvas = NewPlotImage(600, 400);
    ZoomMarkers markers;
    const int x = int(std::lround(5 * plot.graph.PotentialScale));
    const int y = int(std::lround(400 - (4e-6 - plot.graph.CurrentAxisMin) * plot.graph.CurrentScale));
    const MarkerAction action =
        markers.PaintBox2MouseDown(Qt::LeftButton, x, y, data, plot, QString(), canvas);
    ASSERT_TRUE(action.Panel7.has_value());
    EXPECT_TRUE(action.Panel7->endsWith("  s")) << action.Panel7->toStdString();
    EXPECT_DOUBLE_EQ(action.Panel7->section(u' ', 0, 0).toDouble(), 5)
        << action.Panel7->toStdString();
}

} // namespace
} // namespace redox
