/*
 * Draws the voltammogram as a stand-alone picture of any size, for PNG and SVG export.
 * DrawGraphPicture reserves label margins around a plot rectangle and rescales a copy of the
 * window's GraphState to it. It then draws, in order: labels, background and grid, overlays, the
 * smoothed curve split by cycle colour, scale labels, the legend and the frame. GraphPictureImage
 * renders that into a white RGB32 image. The two exports pass a painting callback to WritePicture,
 * which checks the size, encodes into memory and only then writes the file.
 */
#include "graph/GraphPicture.h"

#include "common/TextFile.h"
#include "graph/CurvePalette.h"
#include "graph/GraphDrawing.h"
#include "graph/Overlays.h"
#include "graph/ScaleLabels.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// The plot inside the picture: room on the left for the current labels and
// below for the potential labels, as the window leaves.
QRect PlotRect(QSize size, const QFontMetrics &metrics, const AxisLabels &labels)
{
    // At least 2 px, otherwise a third of the line height: a font 15 px high gives a pad of 5.
    const int pad = std::max(2, metrics.height() / 3);
    // Starts at the width of "0", since the zero label shares this margin, then widens to the
    // wider of Label5 and Label6.
    int left = metrics.horizontalAdvance(QStringLiteral("0"));
    for (const QString &text : {labels.Label5, labels.Label6})
        left = std::max(left, metrics.horizontalAdvance(text));
    left += 2 * pad;
    // Half a line above, so Label5 can be centred on the plot's top edge; a full line plus two
    // pads below for Label7 and Label8.
    const int top = metrics.height() / 2 + pad;
    const int bottom = metrics.height() + 2 * pad;
    const int right = pad + metrics.horizontalAdvance(labels.Label8) / 2;
    // Never below 2 px per side, even when the labels take more room than the picture has.
    return QRect(left, top, std::max(size.width() - left - right, 2),
                 std::max(size.height() - top - bottom, 2));
}

// Picture coordinates of a data point, with y counting up from the plot's lower edge; offsets are
// clamped to ±100000 px so a point far off the axes still gives a bounded coordinate for the clip
// to hide.
QPointF Map(const GraphState &graph, const QRect &plot, double potential, double current)
{
    const double x = std::clamp((potential - graph.PotentialAxisMin) * graph.PotentialScale,
                                -100000.0, 100000.0);
    const double y =
        std::clamp((current - graph.CurrentAxisMin) * graph.CurrentScale, -100000.0, 100000.0);
    return QPointF(plot.left() + x, plot.top() + plot.height() - y);
}

void DrawPolyline(QPainter &painter, const QPolygonF &line, const QColor &color, qreal width)
{
    // A single point has no segment to draw.
    if (line.size() < 2)
        return;
    QPen pen(color);
    pen.setWidthF(width);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(line);
}

} // namespace

void DrawGraphPicture(QPainter &painter, QSize size, const GraphPictureInputs &inputs,
                      const QFont &font)
{
    // Saved and restored so the caller gets its font, pen, transform and clip back.
    painter.save();
    painter.setFont(font);
    // Measured for the painter's own device, so the margins match the text as it is drawn there.
    const QFontMetrics metrics(font, painter.device());
    const QRect plot = PlotRect(size, metrics, inputs.Labels);

    // The scaling of the window, stretched to this plot's size.
    GraphState graph = inputs.Graph;
    const double potentialSpan = graph.PotentialAxisMax - graph.PotentialAxisMin;
    const double currentSpan = graph.CurrentAxisMax - graph.CurrentAxisMin;
    // Pixels per unit for this plot: −0.5 ... 1.0 V over 600 px gives 400 px/V. A zero span leaves
    // the scale at 0, so every point maps to the axis start rather than dividing by zero.
    graph.PotentialScale = potentialSpan != 0 ? plot.width() / potentialSpan : 0;
    graph.CurrentScale = currentSpan != 0 ? plot.height() / currentSpan : 0;

    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setPen(Qt::black);
    // Same pad as PlotRect, so the labels fill exactly the margins it reserved.
    const int pad = std::max(2, metrics.height() / 3);
    const int labelWidth = plot.left() - 2 * pad;
    const int h = metrics.height();
    // Label5 and Label6 are right-aligned against the plot and centred on its top and bottom
    // edges.
    painter.drawText(QRect(pad, plot.top() - h / 2, labelWidth, h),
                     Qt::AlignRight | Qt::AlignVCenter, inputs.Labels.Label5);
    painter.drawText(QRect(pad, plot.bottom() - h / 2, labelWidth, h),
                     Qt::AlignRight | Qt::AlignVCenter, inputs.Labels.Label6);
    // Label7 fills the left half below the plot and Label8 the right half, aligned to the plot's
    // ends.
    const int under = plot.bottom() + pad;
    painter.drawText(QRect(plot.left(), under, plot.width() / 2, h), Qt::AlignLeft | Qt::AlignTop,
                     inputs.Labels.Label7);
    painter.drawText(QRect(plot.left() + plot.width() / 2, under, plot.width() / 2, h),
                     Qt::AlignRight | Qt::AlignTop, inputs.Labels.Label8);
    // The "0" stands beside the zero line, and only where it cannot run into
    // the end labels.
    const double zeroY = plot.top() + graph.CurrentAxisMax * graph.CurrentScale;
    // The label must clear both ends by a full line. With −2e-6 ... 8e-6 A over 200 px, the scale
    // is 2e7 px/A and zeroY = top + 160, so a 15 px font draws it.
    if (zeroY - h / 2.0 > plot.top() + h / 2.0 && zeroY + h / 2.0 < plot.bottom() - h / 2.0)
        painter.drawText(QRectF(pad, zeroY - h / 2.0, labelWidth, h),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));

    // Background and grid draw in plot-local coordinates from (0, 0). The clip set here stays in
    // force for the overlays and the curve until setClipping(false).
    painter.translate(plot.topLeft());
    painter.setClipRect(QRect(0, 0, plot.width(), plot.height()));
    DrawBackground(painter, plot.width(), plot.height(), inputs.Background);
    DrawGrid(painter, graph, plot.width(), plot.height());
    painter.translate(-plot.topLeft());

    // Map works in picture coordinates, so it takes the untranslated plot.
    const QRect inner = plot;
    // Line width grows with the font: h = 24 gives 2 px, and never less than 1.
    const qreal width = std::max<qreal>(1, h / 12.0);
    // Overlays go first so the measurement lies on top of them.
    if (inputs.Overlays) {
        for (const Overlay &overlay : inputs.Overlays->items()) {
            QPolygonF line;
            line.reserve(qsizetype(overlay.Points.size()));
            for (const DataPoint &p : overlay.Points)
                line << Map(graph, inner, p.Potential, p.Current);
            DrawPolyline(painter, line, overlay.Color, width);
        }
    }

    // The curve smoothed as on screen, a new polyline wherever its colour
    // changes with the cycle.
    QPolygonF line;
    QColor color = inputs.CurveColor;
    double filtered = 0;
    for (std::size_t k = 0; k < inputs.Points.size(); ++k) {
        const DataPoint &p = inputs.Points[k];
        // The first point starts the smoothing unsmoothed; later ones use SmoothStep with the
        // screen's DampingFactor.
        filtered = k == 0 ? p.Current : SmoothStep(filtered, p.Current, graph.DampingFactor);
        const QPointF point = Map(graph, inner, p.Potential, filtered);
        // Points beyond the end of Cycles keep the last colour chosen.
        if (inputs.CycleColors && k < inputs.Cycles.size()) {
            const QColor cycleColor = CycleColor(inputs.Cycles[k]);
            // Draws the piece so far in its old colour, then starts the next piece from that
            // piece's last point so the curve shows no gap; at the first point the colour just
            // switches.
            if (cycleColor != color && !line.isEmpty()) {
                DrawPolyline(painter, line, color, width);
                const QPointF last = line.back();
                line.clear();
                line << last;
            }
            color = cycleColor;
        }
        line << point;
    }
    // The last piece, which no colour change has drawn.
    DrawPolyline(painter, line, color, width);

    // Back to plot-local coordinates for the scale labels and the legend, still clipped to the
    // plot.
    painter.translate(plot.topLeft());
    painter.setPen(Qt::black);
    if (inputs.ScaleLabels)
        DrawScaleLabels(painter, graph, plot.width(), plot.height(), inputs.UnitText, font,
                        inputs.XAxis);
    if (inputs.Overlays)
        DrawOverlayLegend(painter, *inputs.Overlays, plot.width(), plot.height(), font,
                          inputs.Background);
    painter.setClipping(false);
    // The frame again on top, so no curve covers it.
    QPen frame(Qt::black);
    // Width 0 is Qt's cosmetic one-pixel pen; width − 1 and height − 1 put it on the plot's last
    // column and row.
    frame.setWidth(0);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, plot.width() - 1, plot.height() - 1);
    // Also undoes the translation and the clip.
    painter.restore();
}

QImage GraphPictureImage(QSize size, const GraphPictureInputs &inputs, const QFont &font)
{
    // Filled white before drawing, with antialiasing on for both lines and text.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawGraphPicture(painter, size, inputs, font);
    return image;
}

namespace
{

bool SizeAccepted(QSize size, QString *error)
{
    // Each side must lie within 100 ... kMaxPictureSide inclusive; the message is written only
    // when the caller passes a place for it.
    if (size.width() >= 100 && size.height() >= 100 && size.width() <= kMaxPictureSide &&
        size.height() <= kMaxPictureSide)
        return true;
    if (error)
        *error = QStringLiteral("The picture must be between 100 and %1 pixels wide and high.")
                     .arg(kMaxPictureSide);
    return false;
}

} // namespace

namespace
{

// Checks the size, lets `paint` write the picture into memory and only then
// replaces the file, so a refused or failed export leaves it as it was.
template <typename Paint>
bool WritePicture(const QString &path, QSize size, QString *error, Paint paint)
{
    if (!SizeAccepted(size, error))
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The callback reports whether encoding into the buffer succeeded; on failure nothing is
    // written to disk.
    if (!paint(buffer)) {
        if (error)
            *error = QStringLiteral("The picture could not be encoded.");
        return false;
    }
    // WriteFileAtomic fills in the error itself if it fails.
    return WriteFileAtomic(path, bytes, error);
}

} // namespace

bool ExportGraphPng(const QString &path, QSize size, const GraphPictureInputs &inputs,
                    const QFont &font, QString *error)
{
    return WritePicture(path, size, error, [&](QBuffer &buffer) {
        // Renders the image and encodes it as PNG straight into the buffer.
        return GraphPictureImage(size, inputs, font).save(&buffer, "PNG");
    });
}

bool ExportGraphSvg(const QString &path, QSize size, const GraphPictureInputs &inputs,
                    const QFont &font, QString *error)
{
    return WritePicture(path, size, error, [&](QBuffer &buffer) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        // A view box equal to the size makes one SVG unit one picture pixel; 96 dpi sets how font
        // point sizes turn into those units.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("Cyclic voltammogram"));
        svg.setDescription(QStringLiteral("Written by redoxlab"));
        QPainter painter(&svg);
        DrawGraphPicture(painter, size, inputs, font);
        // end() reports whether the generator finished writing.
        return painter.end();
    });
}

} // namespace redox
