/*
 * Tests how ZoomMarkers answers left clicks on the plot. A press marks the nearest point, fills
 * readout panels and draws a cross into the image, and the release completes the click. A
 * Ctrl-click keeps the earlier marker as an anchor and returns the pair of points to analyse. A
 * Shift-click moves the earlier marked point to the clicked current and asks for a redraw.
 * GraphRedrawn must follow any wipe of the image, and DataSetReplaced any change of data, so the
 * crosses and indices stay valid.
 */
#include "marker_fixture.h"

namespace redox {
namespace {

using namespace redox::testing;

// Points at (10, 20), (50, 50), (90, 80) and (130, 30) pixels.
class MarkerClicks : public ::testing::Test
{
  protected:
    // The second numbers are currents in uA: 80 uA plots at y = 20, and a click at y = -10 reads
    // 110 uA.
    MarkerClicks() : data(dataAt({{10, 80}, {50, 50}, {90, 20}, {130, 70}})) {}

    MarkerAction press(int x, int y)
    {
        return markers.PaintBox2MouseDown(Qt::LeftButton, x, y, data, plot, QString(), image);
    }
    MarkerAction release(int x, int y, ShiftState shift)
    {
        return markers.PaintBox2MouseUp(Qt::LeftButton, shift, x, y, data, plot, {}, image);
    }
    // A press and a release at the same place, which is what a real click delivers.
    MarkerAction click(int x, int y, ShiftState shift = plain())
    {
        press(x, y);
        return release(x, y, shift);
    }

    PlotContext plot = microampPlot();
    DataSet data;
    // original is the unmarked picture the expected images are built from; image is the copy the
    // markers draw into.
    const QImage original = patternedImage();
    QImage image = original.copy();
    ZoomMarkers markers;
};

TEST_F(MarkerClicks, ClickMarksTheNearestPointWithItsReadout)
{
    data.PointCycles = {1, 1, 2, 2};
    // (88, 78) is nearest to the third point at (90, 80), index 2.
    const MarkerAction a = press(88, 78);
    EXPECT_EQ(markers.state().MarkerIndex, 2);
    EXPECT_EQ(a.Panel3, QStringLiteral("2"));
    EXPECT_EQ(a.Panel4, QString());
    EXPECT_EQ(a.Panel6, QStringLiteral("2"));
    // The potential readout is 90 mV at x = 90, and the current readout is 20 uA at y = 80.
    EXPECT_EQ(a.Panel7, QStringLiteral("90.0  mV"));
    EXPECT_EQ(a.Panel8, QStringLiteral("20.000 uA"));
    EXPECT_FALSE(a.analysis.has_value());
    EXPECT_EQ(image, withMarkers(original, {{90, 80}})) << "the cross is drawn on the press";
    release(88, 78, plain());
    EXPECT_TRUE(markers.state().MarkerShown);
}

TEST_F(MarkerClicks, ReadoutShowsTheSmoothedCurrentAsPlotted)
{
    plot = microampPlot(0.5);
    // With half damping the plotted currents are 0, 50 and 75 uA, so the third point is drawn at y
    // = 25.
    data = dataAt({{10, 0}, {20, 100}, {30, 100}});
    const MarkerAction a = press(30, 25);
    EXPECT_EQ(markers.state().MarkerIndex, 2);
    EXPECT_EQ(a.Panel8, QStringLiteral("75.000 uA")) << "stored is 100 uA, plotted 75 uA";
    EXPECT_DOUBLE_EQ(markers.state().MarkerCurrent, 75e-6);
    EXPECT_EQ(image, withMarkers(original, {{30, 25}})) << "the cross sits on the drawn curve";
}

TEST_F(MarkerClicks, NextClickMovesTheSingleMarker)
{
    click(10, 20);
    click(50, 50);
    EXPECT_EQ(image, withMarkers(original, {{50, 50}}));
    // The earlier marker's index is kept, which Ctrl- and Shift-clicks use.
    EXPECT_EQ(markers.state().PreviousMarkerIndex, 0);
    EXPECT_EQ(markers.state().MarkerIndex, 1);
}

TEST_F(MarkerClicks, CtrlClicksAnchorTheFirstMarkerAndAnalyse)
{
    const ShiftState ctrl = held(Qt::ControlModifier);
    click(10, 20);

    // The first plain click becomes the anchor, and the analysis covers points 0 and 2.
    MarkerAction a = click(90, 80, ctrl);
    ASSERT_TRUE(a.analysis.has_value());
    EXPECT_EQ(a.analysis->first, 0);
    EXPECT_EQ(a.analysis->second, 2);
    EXPECT_TRUE(markers.state().AnchorShown);
    EXPECT_EQ(image, withMarkers(original, {{10, 20}, {90, 80}}));

    a = click(130, 30, ctrl);
    ASSERT_TRUE(a.analysis.has_value()) << "a further Ctrl-click moves only the second marker";
    EXPECT_EQ(a.analysis->first, 0);
    EXPECT_EQ(a.analysis->second, 3);
    EXPECT_EQ(image, withMarkers(original, {{10, 20}, {130, 30}}));

    // A plain click ends the pair, leaving a single marker.
    a = click(50, 50);
    EXPECT_FALSE(a.analysis.has_value());
    EXPECT_FALSE(markers.state().AnchorShown);
    EXPECT_EQ(image, withMarkers(original, {{50, 50}})) << "a plain click removes the anchor";
}

TEST_F(MarkerClicks, CtrlClickFirstAfterARedrawAnchorsThePointMarkedBefore)
{
    click(50, 50);
    // Replacing the image stands in for a redraw that erased the crosses, so GraphRedrawn must
    // follow it.
    image = original.copy(); // DrawGraph wiped the plot
    markers.GraphRedrawn();

    const MarkerAction a = click(130, 30, held(Qt::ControlModifier));
    ASSERT_TRUE(a.analysis.has_value());
    EXPECT_EQ(a.analysis->first, 1);
    EXPECT_EQ(a.analysis->second, 3);
    // Both crosses end up on the wiped image: the earlier mark is redrawn as the anchor.
    EXPECT_EQ(image, withMarkers(original, {{50, 50}, {130, 30}}));
}

TEST_F(MarkerClicks, RedrawBetweenPressAndReleaseLeavesNoStrayCross)
{
    click(10, 20);
    press(50, 50);
    // The cross drawn on the press is gone, so the release must not draw it again.
    image = original.copy();
    markers.GraphRedrawn();
    release(50, 50, plain());
    EXPECT_FALSE(markers.state().MarkerShown);
    click(90, 80);
    EXPECT_EQ(image, withMarkers(original, {{90, 80}}));
}

TEST_F(MarkerClicks, ShiftClickMovesThePointMarkedBeforeToTheClickedHeight)
{
    click(50, 50);
    // Clicking above the top of the plot: 110 uA, beyond the current axis.
    const MarkerAction a = click(50, -10, held(Qt::ShiftModifier));
    EXPECT_DOUBLE_EQ(data.Points[1].Current, 110e-6);
    EXPECT_EQ(a.Panel4, QStringLiteral("110.000 uA"));
    EXPECT_TRUE(a.redraw);
    // Only the edited point changes; its neighbours keep their currents.
    EXPECT_EQ(a.editedPoint, 1) << "the journal is told which point changed";
    EXPECT_FALSE(data.DataSaved) << "an edited measurement needs saving";
    EXPECT_DOUBLE_EQ(data.Points[0].Current, 80e-6);
    EXPECT_DOUBLE_EQ(data.Points[2].Current, 20e-6);
}

TEST_F(MarkerClicks, ModifiersMustBeExactlyCtrlOrShift)
{
    struct Case {
        const char *name;
        ShiftState shift;
        bool analyses, edits;
    };
    // Ctrl or Shift must be the only modifier that counts, and no other button may be held; Meta
    // does not stop a Shift edit.
    const std::vector<Case> cases = {
        {"Ctrl", held(Qt::ControlModifier), true, false},
        {"Shift", held(Qt::ShiftModifier), false, true},
        {"Ctrl with Shift", held(Qt::ControlModifier | Qt::ShiftModifier), false, false},
        {"Ctrl with Alt", held(Qt::ControlModifier | Qt::AltModifier), false, false},
        {"Ctrl with the right button held", {Qt::ControlModifier, Qt::RightButton}, false, false},
        {"Shift with Meta, which the old shift state did not know",
         held(Qt::ShiftModifier | Qt::MetaModifier), false, true},
    };
    for (const Case &c : cases) {
        // Markers and data are reset for each case, so one case's edit cannot affect the next.
        markers = ZoomMarkers();
        data = dataAt({{10, 80}, {50, 50}, {90, 20}, {130, 70}});
        const double before = data.Points[1].Current;
        click(50, 50);
        const MarkerAction a = click(90, 80, c.shift);
        EXPECT_EQ(a.analysis.has_value(), c.analyses) << c.name;
        EXPECT_EQ(data.Points[1].Current != before, c.edits) << c.name;
    }
}

TEST_F(MarkerClicks, LeftClickDoesNothingDuringARunOrWithoutPoints)
{
    // While a run is in progress, clicks give no readout and leave the canvas untouched.
    for (std::int32_t state : {rsMeasuring, rsPreelectrolysis}) {
        data.RunState = state;
        const MarkerAction a = click(50, 50);
        EXPECT_FALSE(a.Panel3.has_value());
        EXPECT_FALSE(a.canvasChanged);
    }
    data.RunState = rsIdle;
    // With no points, a click marks nothing and the index stays at -1.
    data.PointCount = 0;
    EXPECT_FALSE(click(50, 50).Panel3.has_value());
    EXPECT_EQ(image, original);
    EXPECT_EQ(markers.state().MarkerIndex, -1);
}

TEST_F(MarkerClicks, ClicksAfterOpeningAShorterFileNeverReachStalePoints)
{
    click(130, 30);
    click(90, 80, held(Qt::ControlModifier)); // anchor at point 3

    // A file with two points replaces the data; the redraw is still pending.
    data = dataAt({{10, 80}, {50, 50}});
    // The replaced data has no point 3, so the anchor must be dropped before any click can use it.
    markers.DataSetReplaced();

    MarkerAction a = click(50, 50, held(Qt::ControlModifier));
    EXPECT_FALSE(a.analysis.has_value()) << "the anchor belonged to the old data";
    // Marking (10, 20) first shows that the Shift edit applies to point 1 of the new data.
    a = click(10, 20, held(Qt::ShiftModifier));
    EXPECT_DOUBLE_EQ(data.Points[1].Current, 80e-6)
        << "the point marked in the new data is the one edited";
    a = click(50, 50, held(Qt::ControlModifier));
    ASSERT_TRUE(a.analysis.has_value());
    EXPECT_EQ(a.analysis->first, 0);
    EXPECT_EQ(a.analysis->second, 1);
}

TEST_F(MarkerClicks, ShiftClickWithNoPointMarkedBeforeEditsNothing)
{
    const DataSet before = data;
    // With no earlier marker, a Shift-click only marks the point; the data stays saved and
    // unchanged.
    click(50, 10, held(Qt::ShiftModifier));
    EXPECT_EQ(markers.state().MarkerIndex, 1);
    EXPECT_TRUE(data.DataSaved);
    for (std::size_t k = 0; k < data.Points.size(); ++k)
        EXPECT_EQ(data.Points[k].Current, before.Points[k].Current) << k;
}

} // namespace
} // namespace redox
