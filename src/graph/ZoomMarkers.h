#pragma once

#include "graph/GraphState.h"
#include "graph/MarkerDrawing.h"
#include "graph/PlotAxis.h"
#include "measurement/DataSet.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace redox {

struct PixelPoint {
    std::int32_t x = 0, y = 0;
};

// The texts of PotMinEdit, PotMaxEdit, CurrMinEdit and CurrMaxEdit.
struct ZoomAxisTexts {
    QString PotMin, PotMax, CurrMin, CurrMax;
    bool operator==(const ZoomAxisTexts &) const = default;
};

// Modifier keys and mouse buttons held at a mouse event; on a release the
// released button is no longer among them (QMouseEvent::modifiers() and
// buttons()).
struct ShiftState {
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;

    // Exactly this one of Shift, Ctrl and Alt, and no mouse button. Other
    // modifiers (Meta, keypad) do not count, as the old shift state had none.
    bool exactly(Qt::KeyboardModifier key) const;
};

// What the plot looks like when the mouse event arrives.
struct PlotContext {
    GraphState graph;
    int height = 0;   // H of PaintBox2, pixels
    QString unitText; // the text of CurrUnitBox
    PlotXAxis x;      // what the x readouts show: mV, or s for a time axis
    // The points the graph shows (one cycle or all); markers land only there.
    std::int32_t shownFirst = 0;
    std::int32_t shownEnd = INT32_MAX;
};

// Two indices inside the current data set, anchor first.
struct AnalysisRequest {
    std::int32_t first = 0, second = 0;
};

// What the window has to do after a mouse event. A panel left empty here
// keeps its text; an empty QString inside clears it.
struct MarkerAction {
    std::optional<QString> Panel3, Panel4, Panel5, Panel6, Panel7, Panel8;
    // New texts for the four axis edits, to be written in the order PotMin,
    // PotMax, CurrMin, CurrMax (each change requests a redraw).
    std::optional<ZoomAxisTexts> axes;
    // Run the checked analyses between these points and show the result in
    // Panel4.
    std::optional<AnalysisRequest> analysis;
    bool redraw = false;        // request a redraw (Redraw): a point was moved
    std::optional<std::int32_t> editedPoint; // the point a Shift-click moved
    bool drawGraphNow = false;  // DrawGraph at once
    bool canvasChanged = false; // pixels of the plot image changed: repaint it
};

// Zoom by right-dragging, markers by left clicks, analyses by Ctrl-clicks
// and point edits by Shift-clicks on the plot area. The window hands in the
// mouse event with plain values, the data set, the plot's state and its
// image; markers and the zoom outline are drawn into that image by
// inversion, everything else comes back as a MarkerAction.
//
// The window must call GraphRedrawn() whenever DrawGraph wipes the image,
// and DataSetReplaced() whenever the points are replaced (run start, New,
// Open).
class ZoomMarkers
{
  public:
    struct State {
        bool ZoomDragging = false;
        bool Zoomed = false;
        PixelRect ZoomRect;
        QString SavedStatusText;
        ZoomAxisTexts SavedAxisTexts;
        // -1: no point of the present data set is marked.
        std::int32_t MarkerIndex = -1;
        std::int32_t PreviousMarkerIndex = -1;
        std::int32_t AnchorIndex = -1;
        PixelPoint MarkerPos, PreviousMarkerPos, AnchorPos;
        bool MarkerShown = false;
        bool AnchorShown = false;
        double MarkerCurrent = 0; // A, smoothed
    };

    const State &state() const { return s_; }

    MarkerAction PaintBox2MouseDown(Qt::MouseButton button, int x, int y, const DataSet &data,
                                    const PlotContext &plot, const QString &statusText,
                                    QImage &canvas);
    MarkerAction PaintBox2MouseMove(int x, int y, const PlotContext &plot, QImage &canvas);
    MarkerAction PaintBox2MouseUp(Qt::MouseButton button, ShiftState shift, int x, int y,
                                  DataSet &data, const PlotContext &plot,
                                  const ZoomAxisTexts &currentAxes, QImage &canvas);
    MarkerAction PaintBox2DblClick(const DataSet &data);

    // DrawGraph has wiped the image: no marker or outline is on it any more.
    void GraphRedrawn();
    // The points were replaced: forget which points were marked, so that no
    // later edit or analysis reaches for a point of the old data.
    void DataSetReplaced();

    // The axis texts to keep when the program closes: those from before the
    // first zoom, or nothing when the graph is not zoomed.
    std::optional<ZoomAxisTexts> UnzoomedAxisTexts() const;

  private:
    void completeMarkerClick(ShiftState shift, int y, DataSet &data, const PlotContext &plot,
                             QImage &canvas, MarkerAction &action);
    void completeZoom(int x, int y, const PlotContext &plot, const ZoomAxisTexts &currentAxes,
                      MarkerAction &action);

    State s_;
    bool markerClickPending_ = false; // a left press placed a marker; its release is due
    bool pendingMarkerWiped_ = false; // a redraw came between that press and its release
    bool focusRectShown_ = false;
};

} // namespace redox
