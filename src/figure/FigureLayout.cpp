/*
 * Works out where each part of a figure goes inside a rectangle. LayOutFigure takes margins for
 * the title, the axis titles and the tick labels from the font height, picks ticks that fit the
 * frame that is left, and places every label box through FigurePoint. It then asks LayOutLegend
 * for a legend box in the frame corner that covers the fewest points returned by CurveInk.
 * FigurePoint is the one mapping from axis values to frame pixels, so the labels placed here and
 * the lines drawn later line up. Texts gathers every placed text for callers that want all the
 * boxes at once.
 */
#include "figure/FigureLayout.h"

#include "figure/CurveGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace redox
{

std::vector<FigureText> FigureLayout::Texts() const
{
    // X labels first, then y labels, then only the titles that have text (an absent title's empty
    // box is left out), then every legend line including "+k more".
    std::vector<FigureText> texts(XLabels);
    texts.insert(texts.end(), YLabels.begin(), YLabels.end());
    for (const FigureText *t : {&XTitle, &YTitle, &Title})
        if (!t->Text.isEmpty())
            texts.push_back(*t);
    for (const LegendEntry &e : Legend)
        texts.push_back(e.Label);
    return texts;
}

QPointF FigurePoint(const Figure &figure, const QRectF &frame, QPointF value)
{
    const double xs = figure.X.Max - figure.X.Min, ys = figure.Y.Max - figure.Y.Min;
    // An axis whose Min equals its Max maps every value to the frame's left or bottom edge instead
    // of dividing by zero. For example, with X from 0 to 10 and a frame at left 100 and 200 wide,
    // the value 5 gives 0.5 and so x = 200. For y the result is subtracted from the bottom,
    // because pixel y grows downward.
    const double x = xs != 0 ? (value.x() - figure.X.Min) / xs : 0;
    const double y = ys != 0 ? (value.y() - figure.Y.Min) / ys : 0;
    // Held within a wide band, so far outliers stay drawable.
    return QPointF(frame.left() + std::clamp(x, -100.0, 100.0) * frame.width(),
                   frame.bottom() - std::clamp(y, -100.0, 100.0) * frame.height());
}

namespace
{

constexpr int kMostLegendRows = 12;

} // namespace

LegendLayout LayOutLegend(const Figure &figure, const QRectF &frame, double pad,
                          const QFontMetricsF &metrics, const std::vector<QPointF> &inkPx)
{
    LegendLayout legend;
    std::vector<int> named;
    // Only curves with a name get a row, and each row refers back to Figure::Curves through these
    // indices.
    for (int k = 0; k < int(figure.Curves.size()); ++k)
        if (!figure.Curves[std::size_t(k)].Name.isEmpty())
            named.push_back(k);
    // The `!(w > 0)` form also turns away a NaN size. The default LegendLayout has an empty Box,
    // which DrawLegend takes to mean "no legend".
    if (!figure.Legend || named.empty() || !(frame.width() > 0) || !(frame.height() > 0))
        return legend;
    const double row = metrics.height() * 1.15;
    const double stroke = metrics.horizontalAdvance(QStringLiteral("MM")) * 1.2;
    const double gap = metrics.height() * 0.35;
    // Counts the rows that fit in 70% of the frame's height less the top and bottom gaps, kept
    // between 1 and 12. For example, height 400, row 20 and gap 6 give (280 − 12) / 20 = 13, which
    // is clamped to 12.
    const int fit = std::clamp(int((frame.height() * 0.7 - 2 * gap) / row), 1, kMostLegendRows);
    // When the names do not all fit, one row gives way to the "+k more" line: 15 names with fit 12
    // show 11 names and "+4 more". With fit 1, no name is shown and only that line remains.
    const int shown = int(named.size()) <= fit ? int(named.size()) : fit - 1;
    const int more = int(named.size()) - shown;
    // Names are cut to half the frame's width, but never to less than a stroke's length.
    const double maxText = std::max(stroke, frame.width() * 0.5);

    std::vector<QString> texts;
    double textWidth = 0;
    for (int k = 0; k < shown; ++k) {
        texts.push_back(metrics.elidedText(figure.Curves[std::size_t(named[std::size_t(k)])].Name,
                                           Qt::ElideMiddle, maxText));
        textWidth = std::max(textWidth, metrics.horizontalAdvance(texts.back()));
    }
    if (more > 0) {
        texts.push_back(QStringLiteral("+%1 more").arg(more));
        textWidth = std::max(textWidth, metrics.horizontalAdvance(texts.back()));
    }
    // Across the box: gap, stroke, gap, the widest text, gap. Down the box: a gap, one row per
    // text, a gap.
    const QSizeF size(gap + stroke + gap + textWidth + gap, gap + row * double(texts.size()) + gap);

    // The corner whose box the curves cross least.
    const std::array<QPointF, 4> corners{
        QPointF(frame.right() - pad - size.width(), frame.top() + pad),
        QPointF(frame.left() + pad, frame.top() + pad),
        QPointF(frame.right() - pad - size.width(), frame.bottom() - pad - size.height()),
        QPointF(frame.left() + pad, frame.bottom() - pad - size.height())};
    // Corners are tried as top right, top left, bottom right, bottom left. The strict `<` below
    // keeps the earlier corner on a tie, and fewest starts at SIZE_MAX so the first corner is
    // always taken.
    std::size_t best = 0, fewest = SIZE_MAX;
    for (std::size_t c = 0; c < corners.size(); ++c) {
        const QRectF box(corners[c], size);
        const auto crossing = std::size_t(std::count_if(
            inkPx.begin(), inkPx.end(), [&box](QPointF p) { return box.contains(p); }));
        if (crossing < fewest) {
            fewest = crossing;
            best = c;
        }
    }
    legend.Box = QRectF(corners[best], size);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const double top = legend.Box.top() + gap + row * double(k);
        LegendEntry entry;
        // Only the first `shown` rows point at a curve; the "+k more" row gets -1 and an empty
        // swatch, and DrawLegend draws only its text.
        entry.Curve = k < std::size_t(shown) ? named[k] : -1;
        entry.Swatch = entry.Curve >= 0
                           ? QRectF(legend.Box.left() + gap, top, stroke, row)
                           : QRectF();
        entry.Label.Text = texts[k];
        // The label starts after gap, stroke and gap, and is centred in its row at one line's
        // height.
        entry.Label.Box = QRectF(legend.Box.left() + 2 * gap + stroke, top + (row - metrics.height()) / 2,
                                 metrics.horizontalAdvance(texts[k]), metrics.height());
        legend.Entries.push_back(entry);
    }
    return legend;
}

FigureLayout LayOutFigure(const Figure &figure, const QRectF &rect, const FigureStyle &style,
                          const QFontMetricsF &metrics)
{
    FigureLayout layout;
    const double h = metrics.height();
    // Every margin is derived from the font's line height h, and pad is 0.4 of it.
    const double pad = h * 0.4;
    const auto width = [&metrics](const QString &text) { return metrics.horizontalAdvance(text); };
    const auto height = [h](const QString &) { return h; };

    // The x labels start below the frame at least half a line down, so the
    // lowest y label (centred on the frame's corner) never meets the first.
    const double xLabelGap = std::max(pad, h / 2 + pad / 2);
    // With a title the top keeps 1.3 lines plus pad for it. Without one it keeps half a line plus
    // pad, so the top y label, which is centred on the frame's top, stays inside rect.
    const double top = rect.top() + (figure.Title.isEmpty() ? h / 2 + pad : 1.3 * h + pad);
    // Upward from rect's bottom: pad, the x title's line and pad when there is a title, the x
    // labels' line, then the gap above them.
    const double bottom = rect.bottom() - pad - (figure.X.Title.isEmpty() ? 0 : h + pad) - h -
                          xLabelGap;
    // At least one pixel, so ticks are still chosen on a tiny rectangle.
    const double frameHeight = std::max(bottom - top, 1.0);
    // Y ticks come first because the left margin needs their widest label. Along y, each label
    // takes one line, and labels are kept 0.6 line apart.
    layout.YTicks = FittingTicks(figure.Y.Min, figure.Y.Max, frameHeight, height, h * 0.6);
    double yLabelWidth = 0;
    for (double v : layout.YTicks.Values)
        yLabelWidth = std::max(yLabelWidth, width(TickText(v, layout.YTicks.Decimals)));
    // From the left: pad, the turned y title (one line wide) and pad when there is a title, the
    // widest y label, pad.
    const double left = rect.left() + pad + (figure.Y.Title.isEmpty() ? 0 : h + pad) +
                        yLabelWidth + pad;

    // The right margin holds half the last x label; it depends on the ticks,
    // which depend on the frame's width: twice round settles it.
    double right = rect.right() - pad - width(TickText(figure.X.Max, 1)) / 2;
    for (int pass = 0; pass < 2; ++pass) {
        layout.XTicks = FittingTicks(figure.X.Min, figure.X.Max, std::max(right - left, 1.0),
                                     width, h);
        const double lo = std::min(figure.X.Min, figure.X.Max);
        const double hi = std::max(figure.X.Min, figure.X.Max);
        const double last = layout.XTicks.Values.empty() ? hi : layout.XTicks.Values.back();
        // Half of the last label's width, less the pixels between the last tick and the axis end.
        // For example, a 40 px label whose tick sits 10 px before the end needs 20 − 10 = 10 px
        // beyond the frame; a negative result is raised to 0 below.
        const double half = width(TickText(last, layout.XTicks.Decimals)) / 2 -
                            (hi > lo ? (hi - last) / (hi - lo) * (right - left) : 0);
        right = rect.right() - pad - std::max(half, 0.0);
    }
    // Right is kept at least one pixel past left, so the frame never turns inside out.
    layout.Frame = QRectF(QPointF(left, top), QPointF(std::max(right, left + 1), top + frameHeight));
    const QRectF &frame = layout.Frame;

    for (double v : layout.XTicks.Values) {
        const QString text = TickText(v, layout.XTicks.Decimals);
        // Only the x of the mapped point is used; the y value passed in is just a placeholder in
        // range.
        const double x = FigurePoint(figure, frame, QPointF(v, figure.Y.Min)).x();
        layout.XLabels.push_back(
            {text, QRectF(x - width(text) / 2, frame.bottom() + xLabelGap, width(text), h)});
    }
    for (double v : layout.YTicks.Values) {
        const QString text = TickText(v, layout.YTicks.Decimals);
        const double y = FigurePoint(figure, frame, QPointF(figure.X.Min, v)).y();
        layout.YLabels.push_back(
            {text, QRectF(frame.left() - pad - width(text), y - h / 2, width(text), h)});
    }
    if (!figure.X.Title.isEmpty()) {
        const double w = width(figure.X.Title);
        layout.XTitle = {figure.X.Title, QRectF(frame.center().x() - w / 2,
                                                frame.bottom() + xLabelGap + h + pad, w, h)};
    }
    if (!figure.Y.Title.isEmpty()) {
        const double w = width(figure.Y.Title);
        // The box is one line wide and as tall as the text is long, matching the text once it is
        // turned; DrawFigure turns it about the box's centre.
        layout.YTitle = {figure.Y.Title,
                         QRectF(rect.left() + pad, frame.center().y() - w / 2, h, w)};
    }
    if (!figure.Title.isEmpty()) {
        // Cut at the right to the rectangle's width less both pads, then centred over the frame
        // rather than over rect.
        const QString text = metrics.elidedText(figure.Title, Qt::ElideRight, rect.width() - 2 * pad);
        const double w = width(text);
        layout.Title = {text, QRectF(frame.center().x() - w / 2, rect.top() + pad * 0.5, w, h)};
    }
    const LegendLayout legend =
        LayOutLegend(figure, frame, std::max(pad, style.TickPx + style.FramePx),
                     metrics, CurveInk(figure, frame, std::max(frame.width(), frame.height()) / 500));
    layout.LegendBox = legend.Box;
    layout.Legend = legend.Entries;
    return layout;
}

} // namespace redox
