/*
 * Tests the plot renderer by drawing into a small image and checking pixel colours. The fixture
 * fills axis texts and colours for a 300 x 200 canvas, and SetPoints loads the points. Draw then
 * turns the texts into sweep limits with TakeSweepLimits and hands those limits, the data and the
 * inputs to DrawGraph, so points must be set before Draw. The counting helpers compare opaque
 * colours, which lets them check grid lines, the outline and the curve. Separate tests cover cycle
 * numbering through ComputePointCycles and the line rasteriser DrawSolidLines.
 */
#include "graph/GraphDrawing.h"
#include "graph/LineRaster.h"

#include <gtest/gtest.h>

namespace redox
{
namespace
{

// Colours the checks compare against: the background set in the fixture, the outline, the grid and
// the curve colour passed as CurrentLine.
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb Curve = qRgb(0, 0, 255);

// A 300 x 200 plot of -500 ... 1000 mV against -20 ... 20 uA: 200 px per
// volt, grid every 0.1 V (x = 20, 40, ...; 0 V at x = 100) and every 2 uA
// (y = 10, 20, ...; 0 A at y = 100).
class GraphDrawingTest : public ::testing::Test
{
  protected:
    GraphDrawingTest()
    {
        // The axis texts are parsed on every Draw, so a test that edits inputs.Axes before Draw
        // changes the plot.
        canvas.Image = NewPlotImage(300, 200);
        inputs.Axes.PotStart = "0";
        inputs.Axes.PotEnd = "0";
        inputs.Axes.PotMin = "-500";
        inputs.Axes.PotMax = "1000";
        inputs.Axes.CurrMin = "-20";
        inputs.Axes.CurrMax = "20";
        // Unit index 2 is the microampere unit, which gives a unit factor of 1e-6 in the scaling
        // tests.
        inputs.Axes.CurrUnitIndex = 2;
        // Zero in unit 0 is a damping coefficient of 0, so by default the plotted currents are the
        // stored ones.
        inputs.DampingText = "0";
        inputs.DampingUnitIndex = 0;
        // The measurement period enters the damping coefficient only when the damping is given as
        // a time constant.
        inputs.MeasPeriod = 0.01;
        inputs.Background = QColor::fromRgb(White);
        inputs.CurrentLine = QColor::fromRgb(Curve);
    }

    // PointCount is kept equal to the vector's size because the drawing follows PointCount; one
    // test sets it to 0 with points still stored.
    void SetPoints(const std::vector<DataPoint> &points)
    {
        data.Points = points;
        data.PointCount = int(points.size());
    }

    void Draw()
    {
        // The limits are recomputed from the texts before each redraw, which matches the window's
        // order: limits first, then the graph.
        TakeSweepLimits(inputs.Axes, potStep, limits);
        DrawGraph(canvas, graph, limits, data, inputs, labels);
    }
    // The image's alpha bits are forced on so a pixel compares equal to a qRgb value, which is
    // always opaque.
    QRgb Pixel(int x, int y) const { return canvas.Image.pixel(x, y) | 0xff000000u; }

    // Column 0 and the last column are left out because they hold the outline, so a solid row
    // counts 298 of its 300 pixels.
    int CountRow(int y, QRgb color) const
    {
        int n = 0;
        for (int x = 1; x < canvas.Image.width() - 1; ++x)
            n += Pixel(x, y) == color;
        return n;
    }
    int CountColumn(int x, QRgb color) const
    {
        int n = 0;
        for (int y = 1; y < canvas.Image.height() - 1; ++y)
            n += Pixel(x, y) == color;
        return n;
    }
    // The whole image is counted here, border included, so a curve pixel on the outline is not
    // missed.
    int CountImage(QRgb color) const
    {
        int n = 0;
        for (int y = 0; y < canvas.Image.height(); ++y)
            for (int x = 0; x < canvas.Image.width(); ++x)
                n += Pixel(x, y) == color;
        return n;
    }

    GraphCanvas canvas;
    GraphState graph;
    DataSet data;
    GraphInputs inputs;
    SweepLimits limits;
    // At 1 mV a 1.5 V span is 1500 steps each way, which is where 3000 points per cycle comes
    // from.
    double potStep = 0.001; // V
    AxisLabels labels;
};

TEST_F(GraphDrawingTest, GridLinesWhereTheGridRulePutsThemWithSolidZeroLines)
{
    // With 200 px per volt, 0 V lands at x = (0 - (-0.5)) * 200 = 100, and with 5 px per uA, 0 A
    // lands at y = 100.
    Draw();
    EXPECT_EQ(CountRow(100, Grey), 298) << "zero current: solid";
    EXPECT_EQ(CountColumn(100, Grey), 198) << "zero potential: solid";
    // Dotted lines alternate grid and background pixels, so each colour fills well over 60 of a
    // row's 298 pixels.
    for (int y : {10, 50, 90, 110, 190}) {
        EXPECT_GT(CountRow(y, Grey), 60) << "dotted row " << y;
        EXPECT_GT(CountRow(y, White), 60) << "dotted row " << y;
    }
    for (int x : {20, 80, 120, 280}) {
        EXPECT_GT(CountColumn(x, Grey), 40) << "dotted column " << x;
        EXPECT_GT(CountColumn(x, White), 40) << "dotted column " << x;
    }
    // On rows between grid rows, only the 14 grid columns x = 20 ... 280 can be grey, and the
    // solid zero column always is.
    for (int y : {5, 55, 101, 195}) {
        EXPECT_LE(CountRow(y, Grey), 14) << "between grid rows only the columns cross " << y;
        EXPECT_EQ(Pixel(100, y), Grey);
    }
    EXPECT_EQ(Pixel(50, 55), White);
    // The zero label offset is the zero line's y, 100 px here.
    EXPECT_EQ(labels.Label9Offset, 100) << "the 0 label sits at mid height";
}

TEST_F(GraphDrawingTest, BlackOutlineWhereNoGridLineCrossesIt)
{
    // The top grid row at 20 uA would fall on y = 0 and the column at -500 mV on x = 0; neither is
    // drawn, so the outline stays black there.
    Draw();
    EXPECT_EQ(Pixel(0, 55), Black);
    EXPECT_EQ(Pixel(299, 55), Black);
    EXPECT_EQ(Pixel(50, 0), Black) << "the line at the top end of the current axis is not drawn";
    EXPECT_EQ(Pixel(50, 199), Black);
    EXPECT_EQ(Pixel(0, 0), Black) << "the line at x = 0 is skipped";
    EXPECT_EQ(Pixel(100, 0), Grey) << "vertical lines run over the top edge";
}

TEST_F(GraphDrawingTest, CurveInTheCurrentLineColourLeavesOutItsLastPixel)
{
    // The points map to (100, 100), (120, 50) and (140, 50); the rising segment's midpoint is
    // (110, 75).
    SetPoints({{0.0, 0.0}, {0.1, 10e-6}, {0.2, 10e-6}});
    Draw();
    EXPECT_EQ(Pixel(100, 100), Curve) << "first point";
    EXPECT_EQ(Pixel(110, 75), Curve) << "on the rising segment";
    EXPECT_EQ(Pixel(120, 50), Curve) << "joint drawn by the second segment";
    EXPECT_EQ(Pixel(139, 50), Curve);
    // Every segment stops one pixel short of its end, so the first segment leaves (120, 50) to the
    // second, and the last point is left undrawn.
    EXPECT_NE(Pixel(140, 50), Curve) << "the end pixel of a line is not drawn";
    EXPECT_EQ(data.PointCycles.size(), 3u);

    // The live point at 0.3 V and 0 A maps to (160, 100); the new segment starts at the last drawn
    // point (140, 50), which the graph state keeps.
    const QRect changed = DrawPoint(canvas, graph, 0.3, 0, inputs.CurrentLine);
    EXPECT_EQ(Pixel(140, 50), Curve) << "a live point continues the line";
    // The returned rectangle covers the new segment, whose midpoint is (150, 75).
    EXPECT_TRUE(changed.contains(150, 75));
}

TEST_F(GraphDrawingTest, NoPointsLeavesBackgroundGridAndNothingElse)
{
    SetPoints({{0.0, 0.0}, {0.1, 10e-6}});
    // Two points are stored but the count says none, so nothing is plotted.
    data.PointCount = 0;
    Draw();
    EXPECT_EQ(CountImage(Curve), 0);
    EXPECT_EQ(CountRow(100, Grey), 298);
}

TEST_F(GraphDrawingTest, FullDampingHoldsTheCurveAtTheFirstCurrent)
{
    // 150 percent is held at a coefficient of 1, so every plotted current stays at the first
    // point's 0 A.
    inputs.DampingText = "150";
    SetPoints({{0.0, 0.0}, {0.1, 10e-6}, {0.2, 10e-6}});
    Draw();
    EXPECT_EQ(graph.DampingFactor, 1);
    // With the curve held on row 100, the two segments cover x = 100 ... 139, which is 40 pixels.
    EXPECT_EQ(CountRow(100, Curve), 40);
    EXPECT_NE(Pixel(120, 50), Curve);
    EXPECT_EQ(data.Points[1].Current, 10e-6) << "stored currents are never smoothed";
}

TEST_F(GraphDrawingTest, HalfDampingSmoothsFromTheFirstPointAfterEveryRedraw)
{
    // At 50 percent the second point plots halfway between 0 and 16 uA, at 8 uA.
    inputs.DampingText = "50";
    SetPoints({{0.0, 0.0}, {0.1, 16e-6}});
    Draw();
    EXPECT_DOUBLE_EQ(graph.FilteredCurrent, 8e-6);
    // The segment from (100, 100) to (120, 60) passes through (110, 80).
    EXPECT_EQ(Pixel(110, 80), Curve) << "the line heads for 8 uA (y = 60), not 16 uA";
    // A second redraw gives the same 8 uA, so the filter does not carry its value over from the
    // previous drawing.
    Draw();
    EXPECT_DOUBLE_EQ(graph.FilteredCurrent, 8e-6) << "the filter restarts at the first point";
}

TEST_F(GraphDrawingTest, CurrentAxisUpsideDownMirrorsThePlot)
{
    // Swapping the current limits puts positive currents at the bottom: 10 uA maps to y = 150.
    inputs.Axes.CurrMin = "20";
    inputs.Axes.CurrMax = "-20";
    SetPoints({{0.0, 0.0}, {0.1, 10e-6}, {0.2, 10e-6}});
    Draw();
    // The curve starts on the zero line, so some of that row's pixels are curve-coloured rather
    // than grey.
    EXPECT_EQ(CountRow(100, Grey) + CountRow(100, Curve), 298) << "the zero line stays solid";
    EXPECT_EQ(Pixel(120, 150), Curve) << "a positive current lies below the zero line";
    EXPECT_EQ(labels.Label9Offset, 100);
}

TEST_F(GraphDrawingTest, UnusableAxesDrawWithoutDividingByZeroOrHanging)
{
    enum Expect { Hidden, Seen, Either };
    struct Case {
        const char *potMin, *potMax, *currMin, *currMax;
        Expect curve;
    };
    const std::vector<Case> cases = {
        {"100", "100", "-20", "20", Hidden}, // no potential range ever usable
        {"-500", "1000", "5", "5", Seen},    // equal current limits: 0 ... 1 A
        {"-1e999", "1e999", "-1e999", "1e999", Either},
        {"0", "1e-300", "0", "1e-300", Either}, // spans too small for a scale
        {"1e6", "1.0000000001e6", "1e6", "1.000000000001e6", Either},
    };
    for (const Case &c : cases) {
        // The graph state is reset for each case because equal potential limits keep the previous
        // axes, and one case would otherwise inherit another's scale.
        graph = GraphState();
        inputs.Axes.PotMin = c.potMin;
        inputs.Axes.PotMax = c.potMax;
        inputs.Axes.CurrMin = c.currMin;
        inputs.Axes.CurrMax = c.currMax;
        // The huge coordinates test that mapping far-off points neither overflows the drawing nor
        // stalls it.
        SetPoints({{0.0, 0.0}, {1e300, -1e300}, {-1e300, 1e300}, {0.1, 1e-6}});
        Draw();
        // Whatever the axes, the outline is still drawn.
        EXPECT_EQ(Pixel(299, 55), Black) << c.potMin << " " << c.potMax;
        EXPECT_TRUE(std::isfinite(graph.CurrentScale)) << c.currMin;
        EXPECT_TRUE(std::isfinite(graph.PotentialScale)) << c.potMin;
        // Either marks the cases where the test only asks that the drawing finishes with finite
        // scales.
        if (c.curve != Either)
            EXPECT_EQ(CountImage(Curve) > 0, c.curve == Seen) << c.potMin << " " << c.currMin;
    }
}

// The redraw numbers the cycles as the measurement's technique counts them:
// a voltammogram's returns to its start close cycles; a linear sweep or a
// chronoamperogram is one cycle whatever its x does.
TEST_F(GraphDrawingTest, TheTechniqueNumbersTheCyclesTheRedrawShows)
{
    const struct {
        const char *technique;
        std::vector<int> cycles;
    } cases[] = {{"cv", {1, 1, 1, 1, 1, 2, 2, 2, 2, 3}},
                 {"lsv", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
                 {"ca", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.technique);
        // An unknown key gives a null technique, which the next check stops on.
        inputs.Method = TechniqueByKey(QString::fromLatin1(c.technique));
        ASSERT_NE(inputs.Method, nullptr);
        std::vector<DataPoint> points;
        // The same potentials return twice to the -0.1 V start heading up, so a voltammogram
        // starts cycles 2 and 3 at points 5 and 9.
        for (double p : {-0.1, 0.0, 0.1, 0.0, -0.1, 0.0, 0.1, 0.0, -0.1, 0.0})
            points.push_back({p, 1e-6});
        SetPoints(points);
        Draw();
        EXPECT_EQ(std::vector<int>(data.PointCycles.begin(), data.PointCycles.end()), c.cycles);
    }
}

// In the first case the start is -0.1 and the sweep first rises; it is back at -0.1 at point 4 and
// rises again at point 5, so cycle 2 begins at 5. In the second the start is 0 going down; point 2
// returns there going up, which does not count, and point 4 then 5 repeat the first direction.
TEST(PointCycles, CountedFromTheDataReturningToTheirOwnStart)
{
    // The first point is the start; the cycles close where the sweep, back
    // there, leaves it the way it first went.
    struct Case {
        const char *what;
        std::vector<double> potentials;
        std::vector<int> cycles;
    };
    const std::vector<Case> cases = {
        {"start at an end: one return per cycle",
         {-0.1, 0, 0.1, 0, -0.1, 0, 0.1, 0, -0.1, 0},
         {1, 1, 1, 1, 1, 2, 2, 2, 2, 3}},
        {"start inside: two returns per cycle",
         {0, -0.1, 0, 0.1, 0, -0.1, 0, 0.1, 0, -0.1},
         {1, 1, 1, 1, 1, 2, 2, 2, 2, 3}},
        // Potentials saved at a coarser resolution than the step repeat on
        // the way through the start and at the end: no empty last cycle.
        {"start repeated on the way and at the end",
         {0, 0, -0.1, -0.2, -0.1, 0, 0, 0, 0.1, 0.2, 0.1, 0, 0, 0},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"a pass across the start between two points",
         {0, -0.1, -0.2, -0.07, 0.07, 0.2, 0.07, -0.07, -0.2},
         {1, 1, 1, 1, 1, 1, 1, 2, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DataSet data;
        for (double p : c.potentials)
            data.Points.push_back({p, 0});
        data.PointCount = int(c.potentials.size());
        ComputePointCycles(data);
        ASSERT_EQ(data.PointCycles.size(), c.cycles.size());
        for (std::size_t i = 0; i < c.cycles.size(); ++i)
            EXPECT_EQ(data.PointCycles[i], c.cycles[i]) << "point " << i;
    }
}

// Cycle numbers are kept modulo 256: cycle 255 at point 510 stays 255, cycle 256 at point 511
// reads 0, and cycle 300 at point 600 reads 300 - 256 = 44.
TEST(PointCycles, NumbersAbove255Wrap)
{
    // 300 cycles from a vertex: point 2c - 1 and 2c belong to cycle c.
    DataSet data;
    data.Points.push_back({0.5, 0});
    for (int cycle = 1; cycle <= 300; ++cycle) {
        data.Points.push_back({1, 0});
        data.Points.push_back({0.5, 0});
    }
    data.PointCount = std::int32_t(data.Points.size());
    ComputePointCycles(data);
    EXPECT_EQ(data.PointCycles[2 * 255], 255);
    EXPECT_EQ(data.PointCycles[2 * 256 - 1], 0);
    EXPECT_EQ(data.PointCycles[2 * 300], 44);
}

TEST(LineRaster, LinesStopShortOfTheirEndAndAreClippedAtTheEdges)
{
    QImage image = NewPlotImage(60, 20);
    const QRgb red = qRgb(255, 0, 0);
    const std::vector<QLine> lines = {
        {2, 2, 6, 2}, {8, 8, 8, 8}, {-50, 12, 50, 12}, {10, 5, 13, 8}};
    // The 60 x 20 image keeps x = 50 inside, so the long line's missing end pixel is visible; its
    // start at x = -50 is clipped at the left edge.
    DrawSolidLines(image, lines.data(), lines.size(), red);
    auto at = [&](int x, int y) { return image.pixel(x, y) | 0xff000000u; };
    EXPECT_EQ(at(2, 2), red);
    EXPECT_EQ(at(5, 2), red);
    EXPECT_EQ(at(6, 2), White);
    EXPECT_EQ(at(8, 8), White) << "a line of zero length draws nothing";
    EXPECT_EQ(at(0, 12), red);
    EXPECT_EQ(at(49, 12), red);
    EXPECT_EQ(at(50, 12), White) << "a clipped line also stops short of its end";
    // On the diagonal from (10, 5) to (13, 8), (12, 7) is drawn and the end (13, 8) is not.
    EXPECT_EQ(at(12, 7), red);
    EXPECT_EQ(at(13, 8), White);
}

} // namespace
} // namespace redox
