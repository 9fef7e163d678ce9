/*
 * Tests the report's text layout and drawing. LayoutTextBlock is checked directly for its line
 * positions. DrawReport is run through a QPainter on a RecordingDevice, so the recorded paint
 * operations can be searched by kind, colour, rectangle and position in the sequence. Record
 * bundles those operations with the returned outcome and a ProgressLog that collects status texts
 * and percentages. The ReportImage tests instead paint into a QImage and count pixels by colour,
 * which shows whatever a stroke leaves outside the frame. GridLines treats every line with a grey
 * pen as grid, and CurveVertices treats every polyline as curve.
 */
#include "RecordingDevice.h"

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

// A4 at 600 pixels per inch with a 100-pixel unprintable border, 2.0 cm
// margins: L = R = T = B = 372, G = 3408, the frame spans 372 .. 4388
// across and 3408 .. 6444 down. Axes -500 .. 1000 mV and -20 .. 20 uA.
const PrinterMetrics A4at600{4960, 7016, 4760, 6816, 600, 600};

// The fourteen parameter strings are what the text block prints: the first ten are values in
// order, the eleventh is the damping's unit, and the last three are the current axis with its
// unit. The graph spans 1.5 V across and 40 uA up.
ReportData SampleData()
{
    ReportData d;
    d.Caption = "Cyclic voltammetry [ferro.rxd]";
    d.DataFileName = "/data/run/ferro.rxd";
    d.RunStartText = "15.12.2026 10:00:00";
    d.Description = {"Ferrocene 1 mM", "Pt electrode"};
    d.Parameters = {"0", "0", "-500", "1000", "100", "1",  "2",
                    "0", "0", "50",   "%",    "-20", "20", "uA"};
    d.Graph.PotentialAxisMin = -0.5;
    d.Graph.PotentialAxisMax = 1.0;
    d.Graph.CurrentAxisMin = -20e-6;
    d.Graph.CurrentAxisMax = 20e-6;
    d.Graph.DampingFactor = 0.5;
    // Smoothed with 0.5: 0, 4 uA, 6 uA.
    d.Points = {{0.0, 0.0}, {0.5, 8e-6}, {1.0, 8e-6}};
    return d;
}

// Gives a bold 12-point report font, dark blue text, a red curve and the grid on. Only the curve
// width is a parameter, because the frame and rule pens are derived from it.
ReportStyle SampleStyle(int curveWidth = 5)
{
    ReportStyle s;
    s.Font = QFont("DejaVu Sans");
    s.Font.setPointSize(12);
    s.Font.setBold(true);
    s.FontColor = QColor(0, 0, 128);
    s.CurveColor = QColor(255, 0, 0);
    s.CurveWidth = curveWidth;
    s.Grid = true;
    return s;
}

// Stores every status text and percentage that DrawReport reports, in call order, so tests can
// check both the values and how often they came.
class ProgressLog : public ReportProgress
{
  public:
    QStringList statuses;
    std::vector<int> percents;
    void SetStatus(const QString &text) override { statuses << text; }
    void SetProgress(int percent) override { percents.push_back(percent); }
};

struct Recorded {
    std::vector<PaintOp> ops;
    ReportOutcome outcome;
    ProgressLog progress;
};

// Paints the whole report onto a device the size of the printable area, at the vertical
// resolution. The painter is ended before the operations are copied, so the list is taken only
// after drawing has finished.
Recorded Record(const ReportData &data, const ReportStyle &style,
                const PrinterMetrics &metrics = A4at600)
{
    RecordingDevice device(metrics.PrintableWidth, metrics.PrintableHeight, metrics.DpiY);
    Recorded r;
    QPainter painter(&device);
    r.outcome = DrawReport(painter, metrics, data, style, &r.progress);
    painter.end();
    r.ops = device.ops();
    return r;
}

// Keeps the matching operations in paint order.
std::vector<PaintOp> OfKind(const std::vector<PaintOp> &ops, PaintOp::Kind kind)
{
    std::vector<PaintOp> out;
    for (const auto &op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// Grid lines differ from the rule and the curve only by their mid-grey pen; the rule is black and
// the frame outline is drawn with fills, not lines.
std::vector<PaintOp> GridLines(const std::vector<PaintOp> &ops)
{
    std::vector<PaintOp> out;
    for (const auto &op : OfKind(ops, PaintOp::Line))
        if (op.pen.color() == QColor(128, 128, 128))
            out.push_back(op);
    return out;
}

// Rounds every polyline vertex to whole pixels and drops any vertex equal to the one before it.
// Pieces that repeat their joining point therefore count once: three data points give three
// vertices.
std::vector<QPoint> CurveVertices(const std::vector<PaintOp> &ops)
{
    std::vector<QPoint> points;
    for (const auto &op : OfKind(ops, PaintOp::Polyline))
        for (const QPointF &p : op.points)
            if (points.empty() || points.back() != p.toPoint())
                points.push_back(p.toPoint());
    return points;
}

// Position of the first matching operation, or -1 when none matches; the tests compare such
// positions to check paint order.
int IndexOf(const std::vector<PaintOp> &ops, const std::function<bool(const PaintOp &)> &pred)
{
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (pred(ops[i]))
            return int(i);
    return -1;
}

} // namespace

TEST(ReportText, LinesAdvanceByElevenTenthsOfTheFontHeight)
{
    // Only T is set because only vertical positions are checked here.
    PageGeometry g;
    g.T = 372;
    ReportData data = SampleData();
    // 12-point font at 600 px/in: h = 100, advance 110; title 14 points: 117.
    const TextBlockLayout block = LayoutTextBlock(g, 100, 117, data);
    EXPECT_EQ(block.TitleY, 372);
    EXPECT_EQ(block.RuleY, 494);
    ASSERT_EQ(block.Lines.size(), 16u);
    const std::vector<int> expected = {589,  699,  809,  919, // file, date, 2 lines
                                       1139, 1249, 1359, 1469,
                                       1579, 1689, 1799, 1909,  // after a blank
                                       2019, 2129, 2349, 2459}; // blank after line 10
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(block.Lines[i].Y, expected[i]) << block.Lines[i].Text.toStdString();

    // Without description lines, the parameters follow the date after one blank line: two advances
    // of 110 give the 220 checked below.
    data.Description.clear();
    const TextBlockLayout empty = LayoutTextBlock(g, 100, 117, data);
    EXPECT_EQ(empty.Lines[1].Text, "Date & Time: 15.12.2026 10:00:00");
    EXPECT_EQ(empty.Lines[2].Y - empty.Lines[1].Y, 220) << "one empty line before the parameters";
}

TEST(ReportText, FlaggedPointsArePrintedUnderTheDateAndMoveTheRestDownOneLine)
{
    ReportData data = SampleData();
    // A font height of 10 and a title height of 12 keep the numbers small, so each line advances
    // 11.
    const TextBlockLayout plain = LayoutTextBlock(PageGeometry{}, 10, 12, data);
    data.FlagLine = "Flagged points: 4 clipped, 7 late";
    const TextBlockLayout flagged = LayoutTextBlock(PageGeometry{}, 10, 12, data);
    ASSERT_EQ(flagged.Lines.size(), plain.Lines.size() + 1);
    EXPECT_EQ(flagged.Lines[2].Text, "Flagged points: 4 clipped, 7 late");
    // The flag line takes the Y the first description line had, and every later line moves down by
    // one advance, 11 pixels.
    EXPECT_EQ(flagged.Lines[2].Y, plain.Lines[2].Y);
    EXPECT_EQ(flagged.Lines[3].Text, plain.Lines[2].Text);
    EXPECT_EQ(flagged.Lines.back().Y - plain.Lines.back().Y, 11);
}

TEST(ReportText, UnsavedDataPrintsAnEmptyFileName)
{
    ReportData data = SampleData();
    data.DataFileName.clear();
    const TextBlockLayout block = LayoutTextBlock(PageGeometry{}, 10, 12, data);
    // The label stays even when no name follows it.
    EXPECT_EQ(block.Lines.front().Text, "File: ");
}

TEST(ReportDrawing, TextBlockIsPrintedInOrderAtTheLeftMargin)
{
    const Recorded r = Record(SampleData(), SampleStyle());
    const auto texts = OfKind(r.ops, PaintOp::Text);
    QStringList printed;
    for (const auto &t : texts)
        printed << t.text;
    // The printed title drops the bracketed part that Caption carries, and the file line shows
    // only the last path component of DataFileName.
    const QStringList expected = {
        "Cyclic voltammetry",
        "File: ferro.rxd",
        "Date & Time: 15.12.2026 10:00:00",
        "Ferrocene 1 mM",
        "Pt electrode",
        "Potential start:  0 mV",
        "Potential end:  0 mV",
        "Potential min:  -500 mV",
        "Potential max:  1000 mV",
        "Sweep speed:  100 mV/s",
        "Potential step:  1 mV",
        "Number of cycles:  2",
        "Preelectrolysis potential:  0 mV",
        "Preelectrolysis time:  0 s",
        "Signal damping:  50 %",
        "Current axis:  -20 .. 20 uA",
        "Potential axis:  -500 .. 1000 mV",
    };
    EXPECT_EQ(printed, expected);

    // Every text starts at the left margin, 372, and each must lie strictly lower than the one
    // before it.
    double lastY = -1;
    for (const auto &t : texts) {
        EXPECT_EQ(t.pos.x(), 372) << t.text.toStdString();
        EXPECT_GT(t.pos.y(), lastY) << t.text.toStdString();
        lastY = t.pos.y();
    }
    // The title: two points larger, black and regular whatever the report font.
    EXPECT_EQ(texts[0].font.pixelSize(), 117);
    EXPECT_FALSE(texts[0].font.bold());
    EXPECT_EQ(texts[0].pen.color(), QColor(Qt::black));
    // The other lines use the report font itself: 12 points at 600 px/in is 100 pixels, bold and
    // dark blue.
    EXPECT_EQ(texts[1].font.pixelSize(), 100);
    EXPECT_TRUE(texts[1].font.bold());
    EXPECT_EQ(texts[1].pen.color(), QColor(0, 0, 128));
}

TEST(ReportDrawing, FrameGridAndCurveSitWhereTheGeometryPutsThem)
{
    const Recorded r = Record(SampleData(), SampleStyle());

    // Frame filled white, outline 2 pixels (curve width 5 div 2) inside it.
    const QRectF frame(372, 3408, 4016, 3036);
    // The frame is 4388 - 372 = 4016 wide and 6444 - 3408 = 3036 high. The black bar looked for
    // next is its top outline: full width and 2 pixels tall.
    EXPECT_GE(IndexOf(r.ops,
                      [&](const PaintOp &op) {
                          return op.kind == PaintOp::Fill && op.rect == frame &&
                                 op.color == Qt::white;
                      }),
              0);
    EXPECT_GE(IndexOf(r.ops,
                      [&](const PaintOp &op) {
                          return op.kind == PaintOp::Fill && op.color == Qt::black &&
                                 op.rect == QRectF(372, 3408, 4016, 2);
                      }),
              0);

    // Potential grid every 100 mV: -400 .. 1000 mV (the line at -500 mV lies
    // on the frame's edge and is left out); current grid every 2 uA: -20 ..
    // 18 uA. Zero lines solid, the others dotted.
    std::vector<int> xs, ys;
    // Vertical grid lines span the frame's full height and horizontal ones its full width. Only
    // the zero lines are solid: x = 1711 for 0 mV and y = 4926 for 0 uA.
    for (const auto &op : GridLines(r.ops)) {
        EXPECT_EQ(op.pen.width(), 2);
        if (op.line.x1() == op.line.x2()) {
            xs.push_back(int(op.line.x1()));
            EXPECT_EQ(op.line.y1(), 3408);
            EXPECT_EQ(op.line.y2(), 6444);
            EXPECT_EQ(op.pen.style(), op.line.x1() == 1711 ? Qt::SolidLine : Qt::DotLine);
        } else {
            ys.push_back(int(op.line.y1()));
            EXPECT_EQ(op.line.x1(), 372);
            EXPECT_EQ(op.line.x2(), 4388) << "the grid stops at the frame's right edge";
            EXPECT_EQ(op.pen.style(), op.line.y1() == 4926 ? Qt::SolidLine : Qt::DotLine);
        }
    }
    // Fifteen potential lines. 1000 mV lies on the right edge at 4388 and is still drawn, unlike
    // -500 mV on the left edge. At 4016 px over 1.5 V a volt is 2677.33 px, so 0 mV is 372 +
    // Round(0.5 x 2677.33) = 1711.
    ASSERT_EQ(xs.size(), 15u);
    EXPECT_EQ(xs.front(), 372 + 268); // -400 mV: Round(0.1 V x 2677.33 px/V)
    EXPECT_EQ(xs[4], 1711);           // 0 mV
    EXPECT_EQ(xs.back(), 4388);       // 1000 mV
    // 3036 px over 40 uA gives 75.9e6 px per ampere, and currents grow upward: 0 uA is 6444 -
    // Round(20e-6 x 75.9e6) = 6444 - 1518 = 4926. The line at -20 uA on the bottom edge is kept.
    ASSERT_EQ(ys.size(), 20u);
    EXPECT_EQ(ys.front(), 6444); // -20 uA
    EXPECT_EQ(ys[10], 4926);     // 0 uA
    EXPECT_EQ(ys.back(), 3560);  // 18 uA: 6444 - Round(38e-6 x 75.9e6)

    // Smoothed currents 0, 4 and 6 uA at 0, 0.5 and 1.0 V.
    const std::vector<QPoint> curve = CurveVertices(r.ops);
    // Traced: at 0.5 V, x = 372 + Round(2677.33) = 3049, and 4 uA gives y = 6444 - Round(24e-6 x
    // 75.9e6) = 6444 - 1822 = 4622. At 1.0 V, 6 uA gives 6444 - Round(1973.4) = 4471.
    EXPECT_EQ(curve, (std::vector<QPoint>{{1711, 4926}, {3049, 4622}, {4388, 4471}}));
    for (const auto &op : OfKind(r.ops, PaintOp::Polyline)) {
        EXPECT_EQ(op.pen.width(), 5);
        EXPECT_EQ(op.pen.color(), QColor(255, 0, 0));
    }
    // FilteredCurrent is the last smoothed value: 0.5 x 4 uA + 0.5 x 8 uA = 6 uA.
    EXPECT_DOUBLE_EQ(r.outcome.FilteredCurrent, 6e-6);
    EXPECT_TRUE(r.outcome.CurveDrawn);
}

TEST(ReportDrawing, BandsHideTheCurveAndTheRightMarginIsBlankedLast)
{
    const Recorded r = Record(SampleData(), SampleStyle());
    // Position of a white fill with exactly this rectangle, or -1.
    auto fillAt = [&](const QRectF &rect) {
        return IndexOf(r.ops, [&](const PaintOp &op) {
            return op.kind == PaintOp::Fill && op.color == Qt::white && op.rect == rect;
        });
    };
    // The bands above and below cover the whole printable width: the band above reaches down to
    // the frame's top at 3408, and the band below starts at its bottom, 6444, and is 372 tall. The
    // side bands run the full page height.
    const int above = fillAt(QRectF(0, 0, 4760, 3408));
    const int below = fillAt(QRectF(0, 6444, 4760, 372));
    const int left = fillAt(QRectF(0, 0, 372, 6816));
    ASSERT_GE(above, 0);
    ASSERT_GE(below, 0);
    ASSERT_GE(left, 0);
    // Finds the first polyline. It must come before the band above the frame, so the band paints
    // over anything the curve drew there.
    const int lastCurve =
        IndexOf(r.ops, [](const PaintOp &op) { return op.kind == PaintOp::Polyline; });
    const int firstText =
        IndexOf(r.ops, [](const PaintOp &op) { return op.kind == PaintOp::Text; });
    EXPECT_LT(lastCurve, above);
    EXPECT_LT(left, firstText) << "the text block is not cut by the band above the frame";

    // After the right margin's band only the frame's outline follows, the
    // four black bars inside the frame that nothing may cover.
    const int right = fillAt(QRectF(4388, 0, 372, 6816));
    ASSERT_GE(right, 0);
    // The size check leaves exactly four operations after the right band, at positions right + 1
    // to right + 4.
    ASSERT_EQ(r.ops.size(), std::size_t(right) + 5);
    // The top and bottom bars are the frame's width and 2 pixels tall, the bottom one at 6444 - 2
    // = 6442. The side bars are 2 wide and the frame's height, the right one at 4388 - 2 = 4386.
    const std::vector<QRectF> outline = {QRectF(372, 3408, 4016, 2), QRectF(372, 6442, 4016, 2),
                                         QRectF(372, 3408, 2, 3036), QRectF(4386, 3408, 2, 3036)};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PaintOp &bar = r.ops[right + 1 + i];
        EXPECT_EQ(bar.kind, PaintOp::Fill);
        EXPECT_EQ(bar.rect, outline[i]);
        EXPECT_EQ(bar.color, QColor(Qt::black));
    }
}

TEST(ReportDrawing, LettersBelowTheLineAreNotCutByTheNextLine)
{
    // Each line's white background is taller than the advance to the next
    // line; painted after the line above, it would erase that line's "g", "p"
    // and "y" tails. All backgrounds go down before the first line's text.
    const Recorded r = Record(SampleData(), SampleStyle());
    // The file line is the first line of the block after the title.
    const int firstLine = IndexOf(r.ops, [](const PaintOp &op) {
        return op.kind == PaintOp::Text && op.text.startsWith("File: ");
    });
    ASSERT_GE(firstLine, 0);
    // Only the right margin's band (from x = 4388) may be blanked afterwards.
    for (std::size_t i = firstLine; i < r.ops.size(); ++i)
        if (r.ops[i].kind == PaintOp::Fill && r.ops[i].color == Qt::white)
            EXPECT_GE(r.ops[i].rect.left(), 4388) << "op " << i;
}

TEST(ReportDrawing, PenWidthsFollowTheCurveWidth)
{
    // frame is the expected width of the frame outline and of the grid pens; rule is the width of
    // the black rule under the title.
    struct Case {
        int curveWidth;
        bool withPoints;
        int frame, rule;
    };
    // The outline is half the curve width, but at least 1: 1 gives 1, 5 gives 2, 20 gives 10. With
    // points the rule takes the curve width; without them it takes the frame's width, so 5 gives
    // 2.
    const std::vector<Case> cases = {
        {1, true, 1, 1}, {5, true, 2, 5}, {20, true, 10, 20}, {5, false, 2, 2}, {1, false, 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.curveWidth << " points " << c.withPoints);
        ReportData data = SampleData();
        if (!c.withPoints)
            data.Points.clear();
        const Recorded r = Record(data, SampleStyle(c.curveWidth));
        // Picks the top outline bar, whose height equals the frame pen width.
        const int frameBar = IndexOf(r.ops, [&](const PaintOp &op) {
            return op.kind == PaintOp::Fill && op.color == Qt::black &&
                   op.rect == QRectF(372, 3408, 4016, c.frame);
        });
        EXPECT_GE(frameBar, 0);
        for (const auto &op : GridLines(r.ops))
            EXPECT_EQ(op.pen.width(), c.frame);
        const auto polylines = OfKind(r.ops, PaintOp::Polyline);
        EXPECT_EQ(polylines.empty(), !c.withPoints);
        for (const auto &op : polylines)
            EXPECT_EQ(op.pen.width(), c.curveWidth);
        // The rule is the first line with a black pen; it runs under the title at y = 494, from
        // the left margin to the frame's right edge.
        const int rule = IndexOf(r.ops, [](const PaintOp &op) {
            return op.kind == PaintOp::Line && op.pen.color() == Qt::black;
        });
        ASSERT_GE(rule, 0);
        EXPECT_EQ(r.ops[rule].pen.width(), c.rule);
        EXPECT_EQ(r.ops[rule].line, QLineF(372, 494, 4388, 494));
        // The title and sixteen lines print whether or not there are points.
        EXPECT_EQ(OfKind(r.ops, PaintOp::Text).size(), 17u);
    }
}

TEST(ReportDrawing, WithoutVisibleGridOnlyFrameAndCurveArePrinted)
{
    ReportStyle style = SampleStyle();
    style.Grid = false;
    const Recorded r = Record(SampleData(), style);
    // With Grid off no grey line is drawn, but the curve still has all three vertices.
    EXPECT_TRUE(GridLines(r.ops).empty());
    EXPECT_EQ(CurveVertices(r.ops).size(), 3u);
}

TEST(ReportDrawing, ProgressAdvancesWhileTheCurveIsDrawn)
{
    const Recorded r = Record(SampleData(), SampleStyle());
    // For three points the percentages are Round(1 x 100 / 3) = 33 and Round(2 x 100 / 3) = 67, so
    // 100 is not reached; the status is set once.
    EXPECT_EQ(r.progress.percents, (std::vector<int>{33, 67}));
    EXPECT_EQ(r.progress.statuses, QStringList{"Info text..."});

    ReportData many = SampleData();
    many.Points.clear();
    // 1000 evenly spaced potentials from -0.5 to 1.0 V with a sine current within the current
    // axis.
    for (int k = 0; k < 1000; ++k)
        many.Points.push_back({-0.5 + 1.5 * k / 999.0, 1e-5 * std::sin(k / 50.0)});
    const Recorded m = Record(many, SampleStyle());
    ASSERT_FALSE(m.progress.percents.empty());
    EXPECT_TRUE(std::is_sorted(m.progress.percents.begin(), m.progress.percents.end()));
    EXPECT_EQ(m.progress.percents.back(), 100); // Round(999 x 100 / 1000)
    // Polylines drawn in pieces repeat their joining vertex, which CurveVertices collapses, so
    // exactly the 1000 points remain.
    EXPECT_EQ(CurveVertices(m.ops).size(), 1000u) << "pieces join into one curve";
}

TEST(ReportDrawing, AxesThatNeverGotARangeStillPrintTheTexts)
{
    ReportData data = SampleData();
    data.Graph.PotentialAxisMin = data.Graph.PotentialAxisMax = 0; // equal limits from the start
    const Recorded r = Record(data, SampleStyle());
    // With no potential range nothing can be placed on the axis, so no curve is drawn. The title
    // and sixteen lines still print, and the smoothing still runs to 6 uA.
    EXPECT_TRUE(OfKind(r.ops, PaintOp::Polyline).empty());
    EXPECT_EQ(OfKind(r.ops, PaintOp::Text).size(), 17u);
    EXPECT_FALSE(r.outcome.CurveDrawn);
    EXPECT_DOUBLE_EQ(r.outcome.FilteredCurrent, 6e-6);
    for (const auto &op : GridLines(r.ops))
        EXPECT_NE(op.line.x1(), op.line.x2()) << "no potential grid without a potential range";
}

// Pixels of a whole page at 100 pixels per inch: L = R = T = B = 59, G = 564,
// the frame spans 59 .. 728 across and 564 .. 1070 down.
TEST(ReportImage, CurveBeyondTheAxesLeavesNoTraceOutsideTheFrame)
{
    // 827 x 1169 pixels, 787 x 1129 of them printable, at 100 px/in: a 20-pixel border, and 2 cm =
    // 78.74 pixels less 20 rounds to 59.
    const PrinterMetrics metrics{827, 1169, 787, 1129, 100, 100};
    ReportData data = SampleData();
    data.Graph.DampingFactor = 0;
    data.Points.clear();
    // Runs past both potential limits and three times past both current limits.
    for (int k = 0; k <= 600; ++k)
        data.Points.push_back({-1.0 + 3.0 * k / 600.0, 60e-6 * std::sin(k / 15.0)});
    ReportStyle style = SampleStyle(3);
    style.CurveColor = QColor(0, 0, 255);

    QImage image(metrics.PrintableWidth, metrics.PrintableHeight, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255)); // anything left unpainted would show
    QPainter painter(&image);
    DrawReport(painter, metrics, data, style);
    painter.end();

    // A QRect built from two corner points includes both, so 727 and 1069 are the last pixels
    // inside a frame whose edges are at 728 and 1070.
    const QRect frame(QPoint(59, 564), QPoint(727, 1069));
    int inside = 0, outside = 0, unpainted = 0;
    // Counts blue pixels inside and outside the frame and any pixels still magenta. No curve pixel
    // may survive outside the frame, and the whole page must have been painted.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == qRgb(255, 0, 255))
                ++unpainted;
            if (c == qRgb(0, 0, 255))
                (frame.contains(x, y) ? inside : outside)++;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(unpainted, 0);

    // The frame's outline (width 1) and a dotted grid row inside it.
    int blackOnLeftEdge = 0;
    // With curve width 3 the outline is 1 pixel wide, so more than 400 of the 506 pixels in column
    // 59 must be black despite the dotted grid rows meeting it.
    for (int y = 564; y < 1070; ++y)
        blackOnLeftEdge += image.pixel(59, y) == qRgb(0, 0, 0);
    EXPECT_GT(blackOnLeftEdge, 400);
    // Just left of and just above the frame, the bands leave white.
    EXPECT_EQ(image.pixel(58, 800), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(300, 563), qRgb(255, 255, 255)) << "row above the frame is blanked";
}

// A printer or a PDF strokes a line centred on its coordinate, so a grid
// line on the frame's edge reaches half a pixel into the frame. Drawing the
// page at twice the scale shows the same thing in a raster image.
TEST(ReportImage, FrameOutlineStaysWholeWhereLinesAreStrokedAcrossPixelEdges)
{
    const PrinterMetrics metrics{827, 1169, 787, 1129, 100, 100};
    ReportData data = SampleData();
    // Grid lines fall on the right and bottom edges: 1000 mV and -20 uA.
    ReportStyle style = SampleStyle(3);

    QImage image(2 * metrics.PrintableWidth, 2 * metrics.PrintableHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(2, 2);
    DrawReport(painter, metrics, data, style);
    painter.end();

    // Frame 59 .. 727 across and 564 .. 1069 down, outline 1 pixel: 2 here.
    const int left = 2 * 59, right = 2 * 728 - 1, top = 2 * 564, bottom = 2 * 1070 - 1;
    const QRgb black = qRgb(0, 0, 0);
    // For each edge the check runs along the second pixel row or column inside the outline (top +
    // 1 and left + 1, or bottom - 1 and right - 1), which must be black along the frame's whole
    // length.
    for (int edge = 0; edge < 2; ++edge) {
        int notBlack = 0;
        for (int x = left; x <= right; ++x)
            notBlack += image.pixel(x, edge == 0 ? top + 1 : bottom - 1) != black;
        for (int y = top; y <= bottom; ++y)
            notBlack += image.pixel(edge == 0 ? left + 1 : right - 1, y) != black;
        EXPECT_EQ(notBlack, 0) << (edge == 0 ? "top or left edge" : "bottom or right edge");
    }
    // Just outside the right and bottom edges, the page stays white.
    EXPECT_EQ(image.pixel(right + 1, 1500), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(900, bottom + 1), qRgb(255, 255, 255));
}

namespace
{

// Pixels of about that colour in a rectangle of the image.
int CountNear(const QImage &image, QRect area, QColor color)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // A pixel counts when its red, green and blue differences add up to less than 60, so
            // slightly blended pixels still count.
            n += std::abs(p.red() - color.red()) + std::abs(p.green() - color.green()) +
                     std::abs(p.blue() - color.blue()) <
                 60;
        }
    return n;
}

TEST(ReportDrawing, OverlaysWithTheirLegendAndScaleLabelsPrintWhenShown)
{
    // A4 at 150 dpi keeps the image small; the frame spans the lower half.
    const PrinterMetrics a4{1240, 1754, 1190, 1704, 150, 150};
    ReportData data = SampleData();
    // One overlay running from corner to corner of the axes: -0.5 V at -20 uA to 1.0 V at 20 uA.
    data.Overlays.add("yesterday.rxd", {{-0.5, -20e-6}, {1.0, 20e-6}});
    // The plain page is drawn from fresh SampleData, without the overlay or scale labels, and
    // serves as the reference.
    QImage plain(a4.PhysicalWidth, a4.PhysicalHeight, QImage::Format_RGB32);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        DrawReport(painter, a4, SampleData(), SampleStyle(3));
    }
    QImage image(a4.PhysicalWidth, a4.PhysicalHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    data.ScaleLabels = true;
    {
        QPainter painter(&image);
        DrawReport(painter, a4, data, SampleStyle(3));
    }
    const QRect page(0, 0, a4.PhysicalWidth, a4.PhysicalHeight);
    // The overlay takes the colour that add gave it. The plain page must have no pixel near that
    // colour, so it must stay clear of the curve, grid and text colours.
    const QColor overlay = data.Overlays.items()[0].Color;
    EXPECT_EQ(CountNear(plain, page, overlay), 0);
    EXPECT_GT(CountNear(image, page, overlay), 500);
    // Text appears inside the frame's lower left corner (the potential values)
    // where the plain report has only grid.
    int changed = 0;
    for (int y = a4.PhysicalHeight - 300; y < a4.PhysicalHeight - 100; ++y)
        for (int x = 100; x < 400; ++x)
            changed += plain.pixel(x, y) != image.pixel(x, y);
    EXPECT_GT(changed, 50);
}

} // namespace
