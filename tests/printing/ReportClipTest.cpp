#include "RecordingDevice.h"

#include "printing/FrameClip.h"
#include "printing/Report.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace redox;
using redox::test::PaintOp;
using redox::test::RecordingDevice;

namespace
{

TEST(FrameClip, RunsAreCutWhereTheyCrossTheFrame)
{
    const QRectF frame(0, 0, 100, 50);
    struct Case {
        const char *what;
        QPolygonF line;
        std::vector<QPolygonF> runs;
    };
    const std::vector<Case> cases = {
        {"inside, edges included", QPolygonF({{0, 0}, {50, 25}, {100, 50}}),
         {QPolygonF({{0, 0}, {50, 25}, {100, 50}})}},
        {"out below and back", QPolygonF({{10, 10}, {10, 90}, {30, 10}}),
         {QPolygonF({{10, 10}, {10, 50}}), QPolygonF({{20, 50}, {30, 10}})}},
        {"wholly outside", QPolygonF({{-10, -10}, {-5, 80}, {200, 80}}), {}},
        {"across from far off", QPolygonF({{-1e6, 25}, {1e6, 25}}),
         {QPolygonF({{0, 25}, {100, 25}})}},
        {"out at the right, back at the top", QPolygonF({{90, 10}, {110, 10}, {110, -10}, {90, 10}}),
         {QPolygonF({{90, 10}, {100, 10}}), QPolygonF({{100, 0}, {90, 10}})}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QPolygonF> runs = ClipPolyline(c.line, frame);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            ASSERT_EQ(runs[i].size(), c.runs[i].size()) << "run " << i;
            for (qsizetype k = 0; k < runs[i].size(); ++k) {
                EXPECT_NEAR(runs[i][k].x(), c.runs[i][k].x(), 1e-9) << "run " << i << " vertex " << k;
                EXPECT_NEAR(runs[i][k].y(), c.runs[i][k].y(), 1e-9) << "run " << i << " vertex " << k;
            }
        }
    }
}

// A page at 100 pixels per inch with no unprintable border and 2.0 cm
// margins: L = R = T = B = 79, the frame spans 79 .. 748 across and
// 584 .. 1090 down. The curve and an overlay run far beyond both axes.
const PrinterMetrics kPage{827, 1169, 827, 1169, 100, 100};
const QRect kFrame(QPoint(79, 584), QPoint(747, 1089));

ReportData BeyondTheAxes()
{
    ReportData d;
    d.Caption = "Cyclic voltammetry";
    d.RunStartText = "15.12.2026 10:00:00";
    d.Parameters = {"0", "0", "-500", "1000", "100", "1", "2", "0", "0", "0", "%", "-20", "20", "uA"};
    d.Graph.PotentialAxisMin = -0.5;
    d.Graph.PotentialAxisMax = 1.0;
    d.Graph.CurrentAxisMin = -20e-6;
    d.Graph.CurrentAxisMax = 20e-6;
    d.Graph.CurrentUnitFactor = 1e-6;
    d.Graph.DampingFactor = 0;
    for (int k = 0; k <= 600; ++k)
        d.Points.push_back({-1.0 + 3.0 * k / 600.0, 60e-3 * std::sin(k / 15.0)});
    d.Overlays.add("far.rxd", {{-2.0, -1.0}, {0.2, 0}, {3.0, 1.0}});
    d.ScaleLabels = true;
    return d;
}

ReportStyle Style()
{
    ReportStyle s;
    s.Font = QFont("DejaVu Sans");
    s.Font.setPointSize(12);
    s.CurveColor = QColor(0, 0, 255);
    s.CurveWidth = 3;
    return s;
}

TEST(ReportClip, NoLineOrCurveIsSentBeyondTheFrame)
{
    // What the page hands the printer or the PDF writer: a viewer that does
    // not cover a stroke under a white band exactly would show it.
    RecordingDevice device(kPage.PrintableWidth, kPage.PrintableHeight, kPage.DpiY);
    {
        QPainter painter(&device);
        DrawReport(painter, kPage, BeyondTheAxes(), Style());
    }
    const QRectF frame(79, 584, 669, 506);
    int curves = 0, grid = 0;
    for (const PaintOp &op : device.ops()) {
        if (op.kind == PaintOp::Polyline) {
            ++curves;
            for (const QPointF &p : op.points)
                EXPECT_TRUE(frame.contains(p)) << p.x() << ", " << p.y();
        } else if (op.kind == PaintOp::Line && op.pen.color() == QColor(128, 128, 128)) {
            ++grid;
            EXPECT_TRUE(frame.contains(op.line.p1()) && frame.contains(op.line.p2()))
                << op.line.x1() << ", " << op.line.y1() << " .. " << op.line.x2() << ", "
                << op.line.y2();
        }
    }
    EXPECT_GT(curves, 2) << "the curve comes back into the frame between its excursions";
    EXPECT_GT(grid, 10);
}

bool White(QRgb c)
{
    return c == qRgb(255, 255, 255);
}

TEST(ReportClip, MarginsAndTheBandAroundTheFrameStayWhite)
{
    QImage image(kPage.PrintableWidth, kPage.PrintableHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawReport(painter, kPage, BeyondTheAxes(), Style());
    }
    // Margins all round, and the whole width below the text block down to
    // the frame's top: the text block ends well above the frame's middle.
    const QRect marginBox(QPoint(79, 79), QPoint(747, 1089));
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool inMargins = !marginBox.contains(x, y);
            const bool besideFrame = y >= 500 && !kFrame.contains(x, y);
            if ((inMargins || besideFrame) && !White(image.pixel(x, y)))
                ++outside;
        }
    EXPECT_EQ(outside, 0);

    // The zero line stops at the "0" of the current axis: along the row of
    // the zero line the label's ground, just inside the frame, is not grey.
    const int zeroRow = 584 + 253; // half the frame's height
    int grey = 0;
    for (int x = 79 + 4; x < 79 + 12; ++x)
        grey += image.pixel(x, zeroRow) == qRgb(128, 128, 128);
    EXPECT_EQ(grey, 0);
    int greyFurtherOn = 0;
    for (int x = 200; x < 300; ++x)
        greyFurtherOn += image.pixel(x, zeroRow) == qRgb(128, 128, 128);
    EXPECT_GT(greyFurtherOn, 50) << "the zero line itself is drawn";
}

} // namespace
