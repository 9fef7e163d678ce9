#include "printing/Report.h"

#include "common/NumberText.h"
#include "graph/GraphScaling.h"
#include "graph/ScaleLabels.h"
#include "printing/FrameClip.h"
#include "printing/PageSettings.h"
#include "technique/Technique.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// Far-off points are pulled in to where the page's drawing range still holds
// them exactly enough; the blanked bands hide them anyway.
int PixelRound(double value)
{
    return ClampedRound(value, 1e6);
}

// A rectangle given by its edges, right and bottom excluded.
QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void Fill(QPainter &painter, int left, int top, int right, int bottom, const QColor &color)
{
    if (right > left && bottom > top)
        painter.fillRect(Edges(left, top, right, bottom), color);
}

// The frame's outline lies inside the frame rectangle and goes down after
// everything that could cross it. A printer or a PDF strokes a line centred
// on its coordinate, so a grid line on the frame's edge covers half a pixel
// on either side, and a viewer showing the page below its resolution rounds
// the white bands outward; drawn before them, the outline would come out
// half grey or not at all where a raster image shows it whole.
void DrawFrameOutline(QPainter &painter, int left, int top, int right, int bottom, int width)
{
    const QColor black(0, 0, 0);
    // The same viewer drops filled bars narrower than one screen pixel but
    // keeps every stroke, so on a PDF page (which is also what a printer is
    // sent here) the outline is stroked along the middle of the bars a raster
    // device fills.
    const QPaintEngine *engine = painter.paintEngine();
    const bool vector = engine && engine->type() == QPaintEngine::Pdf;
    if (vector && right - left > width && bottom - top > width) {
        const double half = width / 2.0;
        painter.setPen(QPen(black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(left + half, top + half, right - left - width, bottom - top - width));
        return;
    }
    Fill(painter, left, top, right, std::min(bottom, top + width), black);
    Fill(painter, left, std::max(top, bottom - width), right, bottom, black);
    Fill(painter, left, top, std::min(right, left + width), bottom, black);
    Fill(painter, std::max(left, right - width), top, right, bottom, black);
}

// Grid indices i with i * step between the axis ends, as the screen draws
// them; nothing when the axis cannot carry a grid.
bool GridRange(double a, double b, double &step, std::int64_t &first, std::int64_t &last)
{
    step = GridStep(a, b);
    if (step == 0)
        return false;
    const double from = a / step;
    const double to = b / step;
    // An axis far from zero compared with its span would need indices beyond
    // what the page can count; such an axis gets no grid.
    constexpr double limit = 1e15;
    if (!(std::abs(from) < limit) || !(std::abs(to) < limit))
        return false;
    first = Round(from);
    last = Round(to);
    return true;
}

QPen LinePen(const QColor &color, int width, Qt::PenStyle style)
{
    QPen pen(color, width, style, style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap,
             Qt::RoundJoin);
    return pen;
}

QFont PixelFont(QFont font, int pixelHeight)
{
    font.setPixelSize(std::max(1, pixelHeight));
    return font;
}

void DrawTextAt(QPainter &painter, int x, int y, const QString &text)
{
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

void DrawInFrame(QPainter &painter, const QPolygon &line, const QRectF &frame)
{
    for (const QPolygonF &run : ClipPolyline(QPolygonF(line), frame))
        painter.drawPolyline(run);
}

// The grid values and axis titles, four fifths of the text's height.
QFont LabelFont(const ReportStyle &style, const PrinterMetrics &metrics)
{
    const int h = FontPixelHeight(FontPointSize(style.Font), metrics.DpiY);
    return PixelFont(style.Font, std::max(1, h * 4 / 5));
}

// Written before the curves, each value on a white ground of its own: a
// grid line (the zero line through the "0" above all) stops at the text,
// and the measurement is still drawn whole over it.
void DrawLabelsInFrame(QPainter &painter, const PageGeometry &g, const GraphState &graph,
                       const QString &unit, const QFont &font)
{
    if (!std::isfinite(g.HorizontalScale) || !std::isfinite(g.VerticalScale))
        return;
    // In the frame's own coordinates, scaled as the curve is.
    GraphState frame = graph;
    frame.PotentialScale = g.HorizontalScale;
    frame.CurrentScale = g.VerticalScale;
    const int width = g.PW - g.R - g.L, height = g.PH - g.B - g.G;
    painter.save();
    painter.translate(g.L, g.G);
    painter.setClipRect(QRect(0, 0, width, height));
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    DrawScaleLabels(painter, frame, width, height, unit, font);
    painter.restore();
}

} // namespace

QStringList MethodParameterLines(const Technique &technique, const QStringList &texts)
{
    QStringList lines;
    const auto fields = technique.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QString line = QLatin1String(fields[i].caption) + QStringLiteral(":  ") +
                       texts.value(qsizetype(i));
        if (*fields[i].unit)
            line += u' ' + QLatin1String(fields[i].unit);
        lines << line;
    }
    return lines;
}

QStringList ParameterLines(const ReportParameters &p)
{
    if (!p.MethodLines.isEmpty())
        return p.MethodLines + QStringList{
            QStringLiteral("Signal damping:  ") + p.Damping + QStringLiteral(" ") + p.DampingUnit,
            QStringLiteral("Current axis:  ") + p.CurrMin + QStringLiteral(" .. ") + p.CurrMax +
                QStringLiteral(" ") + p.CurrUnit,
        };
    return {
        QStringLiteral("Potential start:  ") + p.PotStart + QStringLiteral(" mV"),
        QStringLiteral("Potential end:  ") + p.PotEnd + QStringLiteral(" mV"),
        QStringLiteral("Potential min:  ") + p.PotMin + QStringLiteral(" mV"),
        QStringLiteral("Potential max:  ") + p.PotMax + QStringLiteral(" mV"),
        QStringLiteral("Sweep speed:  ") + p.SweepSpeed + QStringLiteral(" mV/s"),
        QStringLiteral("Potential step:  ") + p.PotStep + QStringLiteral(" mV"),
        QStringLiteral("Number of cycles:  ") + p.Cycles,
        QStringLiteral("Preelectrolysis potential:  ") + p.PrePot + QStringLiteral(" mV"),
        QStringLiteral("Preelectrolysis time:  ") + p.PreTime + QStringLiteral(" s"),
        QStringLiteral("Signal damping:  ") + p.Damping + QStringLiteral(" ") + p.DampingUnit,
        QStringLiteral("Current axis:  ") + p.CurrMin + QStringLiteral(" .. ") + p.CurrMax +
            QStringLiteral(" ") + p.CurrUnit,
        QStringLiteral("Potential axis:  ") + p.PotMin + QStringLiteral(" .. ") + p.PotMax +
            QStringLiteral(" mV"),
    };
}

TextBlockLayout LayoutTextBlock(const PageGeometry &g, int fontHeight, int titleHeight,
                                const ReportData &data)
{
    TextBlockLayout block;
    const int advance = int(Round(1.1 * fontHeight));
    block.TitleY = g.T;
    int y = g.T + titleHeight;
    block.RuleY = y + 5;
    y += fontHeight;

    auto line = [&](const QString &text) {
        block.Lines.push_back({text, y});
        y += advance;
    };
    const QString fileName =
        data.DataFileName.isEmpty() ? QString() : QFileInfo(data.DataFileName).fileName();
    line(QStringLiteral("File: ") + fileName);
    line(QStringLiteral("Date & Time: ") + data.RunStartText);
    if (!data.FlagLine.isEmpty())
        line(data.FlagLine);
    for (const QString &text : data.Description)
        line(text);
    y += advance;
    const QStringList parameters = ParameterLines(data.Parameters);
    // A gap sets the axes apart from the method's lines.
    const int axes = data.Parameters.MethodLines.isEmpty() ? 2 : 1;
    for (int i = 0; i < parameters.size(); ++i) {
        line(parameters[i]);
        if (i == parameters.size() - axes - 1)
            y += advance;
    }
    return block;
}

std::vector<GridLine> HorizontalGridLines(const PageGeometry &g, double currentAxisMin,
                                          double currentAxisMax)
{
    std::vector<GridLine> lines;
    double s = 0;
    std::int64_t first = 0, last = 0;
    if (!std::isfinite(g.VerticalScale) ||
        !GridRange(currentAxisMin, currentAxisMax, s, first, last))
        return lines;
    for (std::int64_t i = first; i < last; ++i) {
        const int y = (g.PH - g.B) - PixelRound((double(i) * s - currentAxisMin) * g.VerticalScale);
        lines.push_back({y, i == 0});
    }
    return lines;
}

std::vector<GridLine> VerticalGridLines(const PageGeometry &g, double potentialAxisMin,
                                        double potentialAxisMax)
{
    std::vector<GridLine> lines;
    double s = 0;
    std::int64_t first = 0, last = 0;
    if (!std::isfinite(g.HorizontalScale) ||
        !GridRange(potentialAxisMin, potentialAxisMax, s, first, last))
        return lines;
    for (std::int64_t j = first; j <= last; ++j) {
        const int x = g.L + PixelRound((double(j) * s - potentialAxisMin) * g.HorizontalScale);
        if (x > g.L)
            lines.push_back({x, j == 0});
    }
    return lines;
}

QPoint CurvePoint(const PageGeometry &g, const GraphState &graph, double potential,
                  double smoothedCurrent)
{
    return QPoint(g.L + PixelRound((potential - graph.PotentialAxisMin) * g.HorizontalScale),
                  g.G - PixelRound((smoothedCurrent - graph.CurrentAxisMax) * g.VerticalScale));
}

ReportOutcome DrawReport(QPainter &painter, const PrinterMetrics &metrics, const ReportData &data,
                         const ReportStyle &style, ReportProgress *progress)
{
    const GraphState &graph = data.Graph;
    const PageGeometry g =
        ComputePageGeometry(metrics, style.Margins, graph.PotentialAxisMin, graph.PotentialAxisMax,
                            graph.CurrentAxisMin, graph.CurrentAxisMax);
    const int PW = g.PW, PH = g.PH;
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const int curveWidth = std::clamp(style.CurveWidth, 1, 20);
    const int frameWidth = std::max(1, curveWidth / 2);
    int penWidth = frameWidth;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Frame, filled white.
    const int frameRight = PW - g.R;
    const int frameBottom = PH - g.B;
    Fill(painter, g.L, g.G, frameRight, frameBottom, white);

    // Nothing of the graph may reach the margins: a printer or a PDF viewer
    // need not cover a stroke under the white bands below exactly, and a
    // dotted line beyond the frame showed as dots in the right margin.
    const QRect frameRect = Edges(g.L, g.G, frameRight, frameBottom);
    painter.setClipRect(frameRect);
    if (style.Grid) {
        const QColor grey(128, 128, 128);
        for (const GridLine &line :
             HorizontalGridLines(g, graph.CurrentAxisMin, graph.CurrentAxisMax)) {
            painter.setPen(LinePen(grey, frameWidth, line.Solid ? Qt::SolidLine : Qt::DotLine));
            painter.drawLine(QPoint(g.L, line.Position), QPoint(frameRight, line.Position));
        }
        for (const GridLine &line :
             VerticalGridLines(g, graph.PotentialAxisMin, graph.PotentialAxisMax)) {
            painter.setPen(LinePen(grey, frameWidth, line.Solid ? Qt::SolidLine : Qt::DotLine));
            painter.drawLine(QPoint(line.Position, g.G), QPoint(line.Position, frameBottom));
        }
    }

    if (data.ScaleLabels)
        DrawLabelsInFrame(painter, g, graph, data.Parameters.CurrUnit, LabelFont(style, metrics));

    // The curves' vertices on the frame's edges still belong to it.
    const QRectF curveArea(g.L, g.G, frameRight - g.L, frameBottom - g.G);
    // Reference curves first, so the measurement is drawn over them.
    if (std::isfinite(g.HorizontalScale) && std::isfinite(g.VerticalScale)) {
        for (const Overlay &overlay : data.Overlays.items()) {
            QPolygon line;
            for (const DataPoint &p : overlay.Points)
                line << CurvePoint(g, graph, p.Potential, p.Current);
            painter.setPen(LinePen(overlay.Color, std::max(1, curveWidth / 2), Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            DrawInFrame(painter, line, curveArea);
        }
    }

    ReportOutcome outcome;
    const std::size_t n = data.Points.size();
    if (n > 0) {
        const double damping = graph.DampingFactor;
        double smoothed = data.Points[0].Current;
        // Without a usable scale on either axis there is nowhere to put the
        // curve; its smoothing still runs so that the last value is right.
        const bool drawable = std::isfinite(g.HorizontalScale) && std::isfinite(g.VerticalScale);
        QPolygon run;
        if (drawable) {
            painter.setPen(LinePen(style.CurveColor, curveWidth, Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            run << CurvePoint(g, graph, data.Points[0].Potential, smoothed);
        }
        int shown = -1;
        for (std::size_t k = 1; k < n; ++k) {
            smoothed = SmoothStep(smoothed, data.Points[k].Current, damping);
            if (!drawable)
                continue;
            run << CurvePoint(g, graph, data.Points[k].Potential, smoothed);
            const int percent = int(Round(double(k) * 100.0 / double(n)));
            // The curve goes out in pieces, one per step of the progress bar,
            // each piece starting where the previous one ended.
            if (percent != shown || k == n - 1) {
                DrawInFrame(painter, run, curveArea);
                run = QPolygon() << run.last();
                if (percent != shown && progress)
                    progress->SetProgress(percent);
                shown = percent;
            }
        }
        outcome.CurveDrawn = drawable;
        outcome.FilteredCurrent = smoothed;
        if (drawable)
            penWidth = curveWidth;
    }
    painter.setClipping(false);

    // The curve beyond the axes disappears under white bands. The band above
    // the frame reaches down to the frame's top edge: a band that stopped one
    // row short would leave a trace of the curve above the frame.
    Fill(painter, 0, 0, PW, g.G, white);
    Fill(painter, 0, frameBottom, PW, PH, white);
    Fill(painter, 0, 0, g.L, PH, white);

    if (progress)
        progress->SetStatus(QStringLiteral("Info text..."));
    const int fontSize = FontPointSize(style.Font);
    const int h = FontPixelHeight(fontSize, metrics.DpiY);
    const int titleHeight = FontPixelHeight(fontSize + 2, metrics.DpiY);
    const TextBlockLayout block = LayoutTextBlock(g, h, titleHeight, data);

    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(white);
    QFont titleFont = PixelFont(style.Font, titleHeight);
    titleFont.setBold(false);
    titleFont.setItalic(false);
    titleFont.setUnderline(false);
    titleFont.setStrikeOut(false);
    painter.setFont(titleFont);
    painter.setPen(black);
    DrawTextAt(painter, g.L, block.TitleY, QStringLiteral("Cyclic voltammetry"));

    // Square ends: round ones would reach half the pen into the margins.
    QPen rule = LinePen(black, penWidth, Qt::SolidLine);
    rule.setCapStyle(Qt::FlatCap);
    painter.setPen(rule);
    painter.drawLine(QPoint(g.L, block.RuleY), QPoint(PW - g.R, block.RuleY));

    // Each line stands on white, but a font's lines are taller than the
    // advance between them: painting every background before any text keeps
    // one line's background from cutting off the descenders of the line
    // above.
    painter.setFont(PixelFont(style.Font, h));
    const QFontMetrics textMetrics = painter.fontMetrics();
    for (const ReportTextLine &line : block.Lines)
        if (!line.Text.isEmpty())
            painter.fillRect(
                QRect(g.L, line.Y, textMetrics.horizontalAdvance(line.Text), textMetrics.height()),
                white);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(style.FontColor);
    for (const ReportTextLine &line : block.Lines)
        DrawTextAt(painter, g.L, line.Y, line.Text);

    // Blanked after the text, so that text running into the right margin is
    // cut too.
    Fill(painter, PW - g.R, 0, PW, PH, white);

    if (!data.Overlays.empty()) {
        const int frameWidthPx = frameRight - g.L, frameHeightPx = frameBottom - g.G;
        painter.save();
        painter.translate(g.L, g.G);
        painter.setClipRect(QRect(0, 0, frameWidthPx, frameHeightPx));
        painter.setPen(black);
        DrawOverlayLegend(painter, data.Overlays, frameWidthPx, frameHeightPx,
                          LabelFont(style, metrics), white);
        painter.restore();
    }
    DrawFrameOutline(painter, g.L, g.G, frameRight, frameBottom, frameWidth);

    painter.restore();
    return outcome;
}

} // namespace redox
