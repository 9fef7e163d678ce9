/*
 * Turns mouse events on the plot into markers, zoom, point edits and analysis requests. A right
 * press starts a zoom rectangle, moves redraw its outline, and the release turns it into new axis
 * texts. A left press marks the nearest shown point at once and leaves the release to erase the
 * old marker and act on Shift or Ctrl. Markers and outline are drawn by inversion, so drawing the
 * same shape again erases it; the shown flags must match the image, which is why GraphRedrawn
 * clears them.
 */
#include "graph/ZoomMarkers.h"

#include "common/NumberText.h"
#include "flags/FlagTexts.h"
#include "graph/MarkerSearch.h"

#include <algorithm>
#include <cmath>

namespace redox {

namespace {

// Pixel positions are kept to the range the plot clamps its points to, so a
// point far outside a zoomed axis still gets a position that fits 32 bits.
std::int32_t pixelOf(double value)
{
    // Clamping does not order NaN, so NaN is mapped to 0 first.
    if (std::isnan(value))
        return 0;
    return std::int32_t(Round(std::clamp(value, -100000.0, 100000.0)));
}

// The zoom writes its range into the sweep's potential limits, in mV.
double potentialAtMillivolts(const PlotContext &plot, int x)
{
    // This inverts the pixel mapping; with a scale of 500 px/V and an axis minimum of -0.5 V, x =
    // 250 gives 0 V, that is 0 mV.
    return (double(x) / plot.graph.PotentialScale + plot.graph.PotentialAxisMin) * 1000;
}

double xAtShownUnit(const PlotContext &plot, int x)
{
    return (double(x) / plot.graph.PotentialScale + plot.graph.PotentialAxisMin) * plot.x.factor;
}

double currentAtAmperes(const PlotContext &plot, int y)
{
    // Rows count down from the top; with height 400, y 100, a scale of 1e8 px/A and minimum 0, the
    // current is 300 / 1e8 = 3e-6 A.
    return (double(plot.height) - double(y)) / plot.graph.CurrentScale + plot.graph.CurrentAxisMin;
}

double currentAtUnits(const PlotContext &plot, int y)
{
    return currentAtAmperes(plot, y) / plot.graph.CurrentUnitFactor;
}

// Before the graph has ever had a usable range its scales are zero, and the
// cursor maps to no number: the readout then stays empty.
QString numberText(double value, int decimals)
{
    return std::isfinite(value) ? FixedText(value, decimals) : QString();
}

QString zoomPotentialText(const PlotContext &plot, int x)
{
    // The zoom readout has one decimal more than the graph's potential digits.
    return numberText(xAtShownUnit(plot, x), plot.graph.PotentialDigits + 1);
}

QString currentText(const PlotContext &plot, double amperes)
{
    const QString number =
        numberText(amperes / plot.graph.CurrentUnitFactor, plot.graph.CurrentDigits);
    // An unusable number stays empty rather than showing a lone unit.
    return number.isEmpty() ? number : number + u' ' + plot.unitText;
}

bool isValidIndex(const DataSet &data, std::int32_t index)
{
    // An index must lie within both the counted and the stored points.
    return index >= 0 && index < data.PointCount && std::size_t(index) < data.Points.size();
}

} // namespace

bool ShiftState::exactly(Qt::KeyboardModifier key) const
{
    // Only Shift, Ctrl and Alt are compared; other modifiers are masked off.
    const Qt::KeyboardModifiers counted =
        keys & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Any mouse button still held rejects the match; on a release the released button is already
    // gone.
    return counted == key && buttons == Qt::NoButton;
}

MarkerAction ZoomMarkers::PaintBox2MouseDown(Qt::MouseButton button, int x, int y,
                                             const DataSet &data, const PlotContext &plot,
                                             const QString &statusText, QImage &canvas)
{
    MarkerAction action;
    // The status text is kept so the zoom can restore it. The rectangle starts as a single point.
    if (button == Qt::RightButton) {
        s_.SavedStatusText = statusText;
        action.Panel5 = QStringLiteral("Zoom");
        s_.ZoomDragging = true;
        action.Panel7 = zoomPotentialText(plot, x) + u' ' + plot.x.unit;
        s_.ZoomRect = PixelRect{x, y, x, y};
        // The new drag's outline is not on the image yet, so the first move must not invert an old
        // one.
        focusRectShown_ = false;
        return action;
    }
    // Markers are set only when no run is active and there are points.
    if (button != Qt::LeftButton || data.RunState != rsIdle || data.PointCount <= 0)
        return action;

    // The search covers only the shown range, and never past the counted points.
    const NearestPointResult nearest =
        NearestPoint(data, std::min(data.PointCount, plot.shownEnd), plot.graph, plot.height, x, y,
                     plot.shownFirst);
    if (nearest.index < 0)
        return action;

    // The old marker and index are kept for the release, which erases that marker and edits or
    // anchors its point.
    s_.PreviousMarkerIndex = s_.MarkerIndex;
    s_.MarkerIndex = nearest.index;
    s_.MarkerCurrent = nearest.smoothedCurrent;
    const GraphState &g = plot.graph;
    const DataPoint &point = data.Points[std::size_t(nearest.index)];
    s_.PreviousMarkerPos = s_.MarkerPos;
    // Both coordinates pass through pixelOf before the row is flipped, so the subtraction stays
    // within 32 bits.
    s_.MarkerPos = PixelPoint{pixelOf((point.Potential - g.PotentialAxisMin) * g.PotentialScale),
                              std::int32_t(plot.height) -
                                  pixelOf((s_.MarkerCurrent - g.CurrentAxisMin) * g.CurrentScale)};

    const std::size_t at = std::size_t(nearest.index);
    // The flags may cover fewer points; the panel is then cleared.
    action.Panel4 = at < data.PointFlags.size() ? FlagReadout(data.PointFlags[at]) : QString();
    // The cycle numbers are rebuilt at every redraw; just after a file was
    // opened they may not cover the new points yet.
    action.Panel6 = std::size_t(nearest.index) < data.PointCycles.size()
                        ? QString::number(data.PointCycles[std::size_t(nearest.index)])
                        : QString();
    action.Panel7 = numberText(point.Potential * plot.x.factor, g.PotentialDigits) + QStringLiteral("  ") + plot.x.unit;
    action.Panel8 = currentText(plot, s_.MarkerCurrent);
    action.Panel3 = QString::number(nearest.index);

    // Only the new marker is drawn now; the release erases the previous one.
    DrawMarker(canvas, s_.MarkerPos.x, s_.MarkerPos.y);
    action.canvasChanged = true;
    markerClickPending_ = true;
    pendingMarkerWiped_ = false;
    return action;
}

MarkerAction ZoomMarkers::PaintBox2MouseMove(int x, int y, const PlotContext &plot, QImage &canvas)
{
    MarkerAction action;
    if (!s_.ZoomDragging)
        return action;
    if (focusRectShown_)
        DrawFocusRect(canvas, s_.ZoomRect);
    s_.ZoomRect.right = x;
    s_.ZoomRect.bottom = y;
    DrawFocusRect(canvas, s_.ZoomRect);
    focusRectShown_ = true;
    action.canvasChanged = true;
    action.Panel7 = zoomPotentialText(plot, x) + u' ' + plot.x.unit;
    action.Panel8 = currentText(plot, currentAtAmperes(plot, y));
    return action;
}

MarkerAction ZoomMarkers::PaintBox2MouseUp(Qt::MouseButton button, ShiftState shift, int x, int y,
                                           DataSet &data, const PlotContext &plot,
                                           const ZoomAxisTexts &currentAxes, QImage &canvas)
{
    MarkerAction action;
    // The marker and zoom checks run independently, so a release completes whichever is pending.
    if (button == Qt::LeftButton && markerClickPending_)
        completeMarkerClick(shift, y, data, plot, canvas, action);
    if (s_.ZoomDragging)
        completeZoom(x, y, plot, currentAxes, action);
    return action;
}

void ZoomMarkers::completeMarkerClick(ShiftState shift, int y, DataSet &data,
                                      const PlotContext &plot, QImage &canvas, MarkerAction &action)
{
    markerClickPending_ = false;
    if (s_.MarkerShown) {
        // Drawing the previous marker again, by inversion, erases it.
        DrawMarker(canvas, s_.PreviousMarkerPos.x, s_.PreviousMarkerPos.y);
        action.canvasChanged = true;
    }
    // A redraw between press and release has already wiped the new marker;
    // claiming it is shown would make the next click draw a stray cross.
    s_.MarkerShown = !pendingMarkerWiped_;

    // A Shift release moves the point marked before this click to the release height, not the
    // point just marked.
    if (shift.exactly(Qt::ShiftModifier) && isValidIndex(data, s_.PreviousMarkerIndex)) {
        const double current = currentAtAmperes(plot, y);
        if (std::isfinite(current)) {
            data.Points[std::size_t(s_.PreviousMarkerIndex)].Current = current;
            // The measurement itself has changed and must be saved again.
            data.DataSaved = false;
            action.editedPoint = s_.PreviousMarkerIndex;
            action.Panel4 = currentText(plot, current);
            action.redraw = true;
        }
    }

    const bool ctrl = shift.exactly(Qt::ControlModifier);
    // Any release without Ctrl alone erases the anchor.
    if (s_.AnchorShown && !ctrl) {
        DrawMarker(canvas, s_.AnchorPos.x, s_.AnchorPos.y);
        s_.AnchorShown = false;
        action.canvasChanged = true;
    }
    if (!ctrl)
        return;

    // The first Ctrl-click makes the previously marked point the anchor. That click and every
    // later Ctrl-click then requests an analysis from the anchor to the point just marked.
    if (!s_.AnchorShown && isValidIndex(data, s_.PreviousMarkerIndex)) {
        s_.AnchorPos = s_.PreviousMarkerPos;
        DrawMarker(canvas, s_.AnchorPos.x, s_.AnchorPos.y);
        s_.AnchorShown = true;
        s_.AnchorIndex = s_.PreviousMarkerIndex;
        action.canvasChanged = true;
    }
    if (s_.AnchorShown && isValidIndex(data, s_.AnchorIndex) && isValidIndex(data, s_.MarkerIndex))
        action.analysis = AnalysisRequest{s_.AnchorIndex, s_.MarkerIndex};
}

void ZoomMarkers::completeZoom(int x, int y, const PlotContext &plot,
                               const ZoomAxisTexts &currentAxes, MarkerAction &action)
{
    s_.ZoomDragging = false;
    const PixelRect &r = s_.ZoomRect;
    // Only a drag to the right and down zooms; any other drag just ends.
    if (!(r.left < r.right && r.top < r.bottom))
        return;
    // A time axis has no limits of its own to zoom into: the sweep's
    // potential limits are no time.
    if (plot.x.quantity != XQuantity::Potential) {
        action.Panel5 = s_.SavedStatusText;
        action.Panel4 = QStringLiteral("The zoom works on plots against potential only.");
        return;
    }

    const int potentialDecimals = plot.graph.PotentialDigits + 1;
    const int currentDecimals = plot.graph.CurrentDigits;
    const double potMin = potentialAtMillivolts(plot, r.left);
    // The right edge is the release x, and the current range runs from the release row (bottom) to
    // the start row (top).
    const double potMax = potentialAtMillivolts(plot, x);
    const double currMin = currentAtUnits(plot, y);
    const double currMax = currentAtUnits(plot, r.top);
    // Without usable scales there is no range to zoom to; writing "inf" into
    // the edits would also make the run limits unusable.
    if (!std::isfinite(potMin) || !std::isfinite(potMax) || !std::isfinite(currMin) ||
        !std::isfinite(currMax))
        return;

    // Only the first zoom saves the texts, so a double click goes back to the unzoomed axes rather
    // than the previous zoom.
    if (!s_.Zoomed)
        s_.SavedAxisTexts = currentAxes;
    action.axes =
        ZoomAxisTexts{FixedText(potMin, potentialDecimals), FixedText(potMax, potentialDecimals),
                      FixedText(currMin, currentDecimals), FixedText(currMax, currentDecimals)};
    s_.Zoomed = true;
    action.Panel5 = s_.SavedStatusText.isEmpty() ? QStringLiteral("Zoom") : s_.SavedStatusText;
    action.Panel6 = QString();
    action.Panel8 = QString();
    action.redraw = true;
}

MarkerAction ZoomMarkers::PaintBox2DblClick(const DataSet &data)
{
    MarkerAction action;
    action.Panel4 = QString();
    // During a run the status returns to "Measuring"; otherwise it is cleared.
    action.Panel5 = data.RunState == rsMeasuring ? QStringLiteral("Measuring") : QString();
    action.Panel6 = QString();
    action.Panel7 = QString();
    action.Panel8 = QString();
    if (s_.Zoomed) {
        action.axes = s_.SavedAxisTexts;
        s_.Zoomed = false;
    }
    action.drawGraphNow = true;
    return action;
}

void ZoomMarkers::GraphRedrawn()
{
    // The wiped image holds no marker, anchor or outline; inverting them again would draw them
    // instead of erasing.
    s_.MarkerShown = false;
    s_.AnchorShown = false;
    focusRectShown_ = false;
    if (markerClickPending_)
        pendingMarkerWiped_ = true;
}

void ZoomMarkers::DataSetReplaced()
{
    // -1 fails isValidIndex, so no edit or analysis uses an old index.
    s_.MarkerIndex = -1;
    s_.PreviousMarkerIndex = -1;
    s_.AnchorIndex = -1;
    s_.MarkerCurrent = 0;
}

std::optional<ZoomAxisTexts> ZoomMarkers::UnzoomedAxisTexts() const
{
    if (!s_.Zoomed)
        return std::nullopt;
    return s_.SavedAxisTexts;
}

} // namespace redox
