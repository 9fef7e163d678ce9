/*
 * Provides a QPaintDevice whose paint engine keeps a list of what was drawn instead of pixels.
 * QPainter reaches RecordingEngine through RecordingDevice::paintEngine. updateState tracks the
 * current pen and brush, and each draw call appends a PaintOp carrying them. Fills, lines,
 * polylines and text are recorded and pixmaps are dropped, and tests read the list through ops()
 * once the painter has ended.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

namespace redox::test
{

// What a paint device was asked to draw, in order, so that a test can check
// the report's shapes and texts without reading pixels.
struct PaintOp {
    // Which fields apply depends on kind, and the rest stay default. The draw calls fill a PaintOp
    // by position, so the fields must stay in this order.
    enum Kind { Fill, Line, Polyline, Text } kind;
    QRectF rect;      // Fill
    QLineF line;      // Line
    QPolygonF points; // Polyline
    QString text;     // Text
    QPointF pos;      // Text: baseline start
    QPen pen;         // Line, Polyline, Text (colour)
    QColor color;     // Fill
    QFont font;       // Text
};

class RecordingEngine final : public QPaintEngine
{
  public:
    // AllFeatures tells QPainter that the engine supports every feature, so QPainter does not
    // emulate any of them on its behalf.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<PaintOp> ops;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // QPainter reports changed state through dirty flags, and only pen, brush and font are kept. A
    // later draw call copies the current pen or brush into its op.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
        if (state.state() & DirtyFont)
            font_ = state.font();
    }

    void drawRects(const QRectF *rects, int count) override
    {
        // A rectangle drawn with no brush, as an outline only, leaves no Fill op. Only the brush's
        // colour is kept, not its pattern.
        for (int i = 0; i < count; ++i)
            if (brush_.style() != Qt::NoBrush)
                ops.push_back({PaintOp::Fill, rects[i], {}, {}, {}, {}, {}, brush_.color(), {}});
    }
    // The integer overloads convert their input and forward it, so both forms record the same ops.
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            ops.push_back({PaintOp::Line, {}, lines[i], {}, {}, {}, pen_, {}, {}});
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        // Only open polylines are recorded; polygons in the filled modes leave no op.
        if (mode == PolylineMode)
            ops.push_back({PaintOp::Polyline,
                           {},
                           {},
                           QPolygonF(QList<QPointF>(points, points + count)),
                           {},
                           {},
                           pen_,
                           {},
                           {}});
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QList<QPointF> f;
        for (int i = 0; i < count; ++i)
            f.append(QPointF(points[i]));
        drawPolygon(f.constData(), count, mode);
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // Text keeps the item's own font and the current pen, whose colour is the text's colour.
        ops.push_back({PaintOp::Text, {}, {}, {}, item.text(), p, pen_, {}, item.font()});
    }
    // QPaintEngine requires this override; it draws and records nothing.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

  private:
    QPen pen_;
    QBrush brush_;
    QFont font_;
};

class RecordingDevice final : public QPaintDevice
{
  public:
    RecordingDevice(int width, int height, int dpi) : width_(width), height_(height), dpi_(dpi) {}
    ~RecordingDevice() override = default;

    // The engine is mutable because QPaintDevice asks for it through a const method. Every painter
    // on this device appends to the same list.
    QPaintEngine *paintEngine() const override { return &engine_; }
    const std::vector<PaintOp> &ops() const { return engine_.ops; }

  protected:
    // Answers QPainter's size questions from the constructor's pixels and dpi. Millimetres are
    // truncated: 827 px at 100 dpi is 210.06, which becomes 210 mm.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return height_;
        case PdmWidthMM:
            return int(width_ * 25.4 / dpi_);
        case PdmHeightMM:
            return int(height_ * 25.4 / dpi_);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The scaled ratio is the scale factor itself, which means a device pixel ratio of 1.
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    int width_, height_, dpi_;
    mutable RecordingEngine engine_;
};

} // namespace redox::test
