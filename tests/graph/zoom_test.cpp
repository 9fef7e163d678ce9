/*
 * Tests the right-button drag zoom of ZoomMarkers. Press, move and release turn a dragged pixel
 * rectangle into axis edit texts; the texts from before the first zoom are saved, and a double
 * click gives them back. The Zoom fixture shares one microampPlot, two points, a patterned image
 * and one ZoomMarkers across its calls. drag() replays the full order of calls: a down, a move
 * halfway, a move to the end and an up. Further tests cover the status panels, the focus outline,
 * time axes, runs and unusable scales.
 */
#include "marker_fixture.h"

#include "technique/Techniques.h"

namespace redox {
namespace {

using namespace redox::testing;

// These are the edit texts for the full plot, 0 ... 200 mV and 0 ... 100 uA, given as potential
// minimum, potential maximum, current minimum, current maximum.
const ZoomAxisTexts kFirstAxes{"0", "200", "0", "100"};

class Zoom : public ::testing::Test
{
  protected:
    // A right-button drag from (x0, y0) to (x1, y1), released there.
    MarkerAction drag(int x0, int y0, int x1, int y1, const ZoomAxisTexts &axes,
                      const QString &status = QString())
    {
        // All calls draw on the same image, so the moves draw and erase the outline on it. The up
        // call receives the current axis texts, which are kept if this is the first zoom.
        markers.PaintBox2MouseDown(Qt::RightButton, x0, y0, data, plot, status, image);
        markers.PaintBox2MouseMove((x0 + x1) / 2, (y0 + y1) / 2, plot, image);
        markers.PaintBox2MouseMove(x1, y1, plot, image);
        return markers.PaintBox2MouseUp(Qt::RightButton, plain(), x1, y1, data, plot, axes, image);
    }

    PlotContext plot = microampPlot();
    DataSet data = dataAt({{10, 80}, {50, 50}});
    QImage image = patternedImage();
    ZoomMarkers markers;
};

TEST_F(Zoom, DraggedRectangleBecomesTheAxes)
{
    // x 20 ... 60 px is 20 ... 60 mV. y 10 and 50 px are 100 - 10 = 90 and 100 - 50 = 50 uA, so
    // the current edits run from 50 to 90.
    const MarkerAction a = drag(20, 10, 60, 50, kFirstAxes);
    ASSERT_TRUE(a.axes.has_value());
    EXPECT_EQ(*a.axes, (ZoomAxisTexts{"20.00", "60.00", "50.000", "90.000"}));
    EXPECT_TRUE(markers.state().Zoomed);
    EXPECT_EQ(markers.state().SavedAxisTexts, kFirstAxes);
    EXPECT_EQ(a.Panel5, QStringLiteral("Zoom")) << "the status panel was empty";
    EXPECT_EQ(a.Panel6, QString());
    EXPECT_EQ(a.Panel8, QString());
    EXPECT_TRUE(a.redraw);
}

TEST_F(Zoom, ZoomTwiceThenDoubleClickRestoresTheFirstTexts)
{
    ZoomAxisTexts axes = *drag(20, 10, 60, 50, kFirstAxes).axes;
    // The window has rescaled the plot to 20 ... 60 mV and 50 ... 90 uA.
    plot.graph.PotentialAxisMin = 0.020;
    plot.graph.PotentialScale = 200 / 0.040;
    plot.graph.CurrentAxisMin = 50e-6;
    plot.graph.CurrentScale = 100 / 40e-6;
    // At 5 px per mV, x 50 and 150 px give 20 + 10 = 30 and 20 + 30 = 50 mV. At 2.5 px per uA, y
    // 75 and 25 px give 50 + 10 = 60 and 50 + 30 = 80 uA.
    const MarkerAction second = drag(50, 25, 150, 75, axes);
    ASSERT_TRUE(second.axes.has_value());
    EXPECT_EQ(*second.axes, (ZoomAxisTexts{"30.00", "50.00", "60.000", "80.000"}));
    axes = *second.axes;

    // The double click returns the texts saved at the first zoom, not those of the second.
    const MarkerAction restore = markers.PaintBox2DblClick(data);
    ASSERT_TRUE(restore.axes.has_value());
    EXPECT_EQ(*restore.axes, kFirstAxes);
    EXPECT_TRUE(restore.drawGraphNow);
    EXPECT_FALSE(markers.state().Zoomed);
    EXPECT_FALSE(markers.UnzoomedAxisTexts().has_value());

    EXPECT_FALSE(markers.PaintBox2DblClick(data).axes.has_value())
        << "a double click without zoom leaves the edits";
}

TEST_F(Zoom, ClosingWhileZoomedKeepsTheTextsFromBeforeTheZoom)
{
    drag(20, 10, 60, 50, kFirstAxes);
    ASSERT_TRUE(markers.UnzoomedAxisTexts().has_value());
    EXPECT_EQ(*markers.UnzoomedAxisTexts(), kFirstAxes);
}

TEST_F(Zoom, DragLeftwardsUpwardsOrNotAtAllIsIgnored)
{
    struct Case {
        const char *name;
        int x0, y0, x1, y1;
    };
    const std::vector<Case> cases = {
        {"leftwards", 60, 10, 20, 50},
        {"upwards", 20, 50, 60, 10},
        {"not dragged", 30, 30, 30, 30},
        {"flat", 20, 30, 60, 30},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh ZoomMarkers, so no state is left over from the case
        // before.
        markers = ZoomMarkers();
        const MarkerAction a = drag(c.x0, c.y0, c.x1, c.y1, kFirstAxes);
        EXPECT_FALSE(a.axes.has_value()) << c.name;
        EXPECT_FALSE(a.Panel5.has_value()) << c.name << ": the status keeps \"Zoom\"";
        EXPECT_FALSE(markers.state().Zoomed) << c.name;
        EXPECT_FALSE(markers.state().ZoomDragging) << c.name;
    }
}

TEST_F(Zoom, PressAndMoveShowTheCursorValues)
{
    // The press already reads the cursor: x 25 px is 25 mV, and the later move to y 30 px reads
    // 100 - 30 = 70 uA.
    const MarkerAction down =
        markers.PaintBox2MouseDown(Qt::RightButton, 25, 40, data, plot, "Ready", image);
    EXPECT_EQ(down.Panel5, QStringLiteral("Zoom"));
    EXPECT_EQ(down.Panel7, QStringLiteral("25.00 mV"));
    const MarkerAction move = markers.PaintBox2MouseMove(75, 30, plot, image);
    EXPECT_EQ(move.Panel7, QStringLiteral("75.00 mV"));
    EXPECT_EQ(move.Panel8, QStringLiteral("70.000 uA"));

    ZoomMarkers idle;
    const MarkerAction still = idle.PaintBox2MouseMove(75, 30, plot, image);
    EXPECT_FALSE(still.Panel7.has_value()) << "without a drag moving changes nothing";
    EXPECT_FALSE(still.canvasChanged);
}

// A technique measured against time reads the cursor and a marked point in
// seconds; the zoom still writes the axis edits as before.
TEST_F(Zoom, ATimeAxisReadsTheCursorAndTheMarkerInSeconds)
{
    const Technique *ca = TechniqueByKey(u"ca");
    ASSERT_NE(ca, nullptr);
    // With the ca technique's x text, x 25 px is a stored 0.025, shown as 0.025 s, while y 60 px
    // is still 40 uA.
    plot.x = XAxisTextOf(ca->X());
    const MarkerAction down =
        markers.PaintBox2MouseDown(Qt::RightButton, 25, 30, data, plot, "Ready", image);
    EXPECT_EQ(down.Panel7, QStringLiteral("0.025 s"));
    const MarkerAction move = markers.PaintBox2MouseMove(75, 60, plot, image);
    EXPECT_EQ(move.Panel7, QStringLiteral("0.075 s"));
    EXPECT_EQ(move.Panel8, QStringLiteral("40.000 uA"));
    const MarkerAction up =
        markers.PaintBox2MouseUp(Qt::RightButton, plain(), 75, 60, data, plot, kFirstAxes, image);
    ASSERT_TRUE(up.axes.has_value());
    // The axis edits keep their millivolt-style form, 75.00, even though the cursor was read in s.
    EXPECT_EQ(up.axes->PotMax, QStringLiteral("75.00"));

    ZoomMarkers marking;
    // A left click marks the point at (50, 50). Its readout puts two spaces before the unit,
    // unlike the cursor reading.
    const MarkerAction marked =
        marking.PaintBox2MouseDown(Qt::LeftButton, 50, 50, data, plot, QString(), image);
    EXPECT_EQ(marked.Panel7, QStringLiteral("0.050  s"));
}

TEST_F(Zoom, FocusRectangleFollowsTheMouseAndLeavesOnlyTheLastOne)
{
    const QImage original = image.copy();
    markers.PaintBox2MouseDown(Qt::RightButton, 20, 10, data, plot, QString(), image);
    for (const auto &[x, y] : std::vector<std::pair<int, int>>{{40, 30}, {90, 15}, {70, 60}})
        markers.PaintBox2MouseMove(x, y, plot, image);
    QImage expected = original.copy();
    DrawFocusRect(expected, PixelRect{20, 10, 70, 60});
    EXPECT_EQ(image, expected);

    // A redraw in the middle of the drag wipes the outline; the next move
    // must not try to erase it.
    image = original.copy();
    // GraphRedrawn tells the markers their outline is gone, so the next move draws a new one
    // without first undoing the old one.
    markers.GraphRedrawn();
    markers.PaintBox2MouseMove(80, 50, plot, image);
    expected = original.copy();
    DrawFocusRect(expected, PixelRect{20, 10, 80, 50});
    EXPECT_EQ(image, expected);
}

TEST_F(Zoom, ZoomDuringARunShowsTheRunStatusAgain)
{
    data.RunState = rsMeasuring;
    data.PointCount = 0;
    // The status passed in with the press is what Panel5 shows again once the zoom ends.
    const MarkerAction a = drag(20, 10, 60, 50, kFirstAxes, "Measuring");
    ASSERT_TRUE(a.axes.has_value()) << "zooming stays available during a run";
    EXPECT_EQ(a.Panel5, QStringLiteral("Measuring"));

    const MarkerAction restore = markers.PaintBox2DblClick(data);
    EXPECT_EQ(restore.Panel5, QStringLiteral("Measuring"));
    EXPECT_EQ(restore.Panel4, QString());
    EXPECT_EQ(restore.Panel7, QString());
    EXPECT_EQ(restore.axes, kFirstAxes);

    // In the preelectrolysis state, the double click writes an empty status rather than the run's.
    data.RunState = rsPreelectrolysis;
    EXPECT_EQ(markers.PaintBox2DblClick(data).Panel5, QString());
}

TEST_F(Zoom, NoZoomBeforeTheGraphHasAUsableScale)
{
    // With zero scales, no pixel can be turned into a potential or a current.
    plot.graph.PotentialScale = 0;
    plot.graph.CurrentScale = 0;
    const MarkerAction a = drag(20, 10, 60, 50, kFirstAxes);
    EXPECT_FALSE(a.axes.has_value()) << "no infinite limits are written into the edits";
    EXPECT_FALSE(markers.state().Zoomed);
}

} // namespace
} // namespace redox
