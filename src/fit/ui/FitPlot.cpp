/*
 * Draws a fit as two stacked panels that share one potential axis: the measured dots and the
 * fitted curve on top, and the residuals with their zero line below. Show takes the three point
 * sets by move and repaints, and Clear empties them. Each paint derives three spans: potentials
 * from all three sets, currents from measured and fitted, and residuals from the residuals widened
 * to take in zero. Every point is then mapped through these spans into its panel.
 */
#include "fit/ui/FitPlot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace redox::fit
{

namespace
{

// A running minimum and maximum; take widens it to hold a value.
struct Span {
    double low = 0, high = 0;
    void take(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // A span of zero width would divide by zero: a flat set gets one around it.
    double width() const { return high > low ? high - low : 1; }
};

// The span of the finite potentials or currents over the sets. NaN and infinite values are
// skipped, so the breaks in a fitted curve do not stretch it. With no finite value at all it stays
// 0..0, whose width reads as 1.
Span SpanOf(std::initializer_list<const std::vector<DataPoint> *> sets, bool potential)
{
    Span s;
    bool first = true;
    for (const auto *set : sets)
        for (const DataPoint &p : *set) {
            const double v = potential ? p.Potential : p.Current;
            if (!std::isfinite(v))
                continue;
            // The first value seeds both ends; growing from the default 0..0 would pull every span
            // out to zero.
            if (first)
                s = {v, v}, first = false;
            else
                s.take(v);
        }
    return s;
}

} // namespace

FitPlot::FitPlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FitPlot"));
    setMinimumSize(320, 260);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void FitPlot::Show(std::vector<DataPoint> measured, std::vector<DataPoint> fitted,
                   std::vector<DataPoint> residuals, double unitFactor, const QString &unit)
{
    measured_ = std::move(measured);
    fitted_ = std::move(fitted);
    residuals_ = std::move(residuals);
    // The labels divide by the factor, so one of zero or less falls back to 1. An empty unit name
    // reads as A.
    unitFactor_ = unitFactor > 0 ? unitFactor : 1;
    unit_ = unit.isEmpty() ? QStringLiteral("A") : unit;
    update();
}

void FitPlot::Clear()
{
    measured_.clear();
    fitted_.clear();
    residuals_.clear();
    update();
}

void FitPlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::Text);
    const QFontMetrics fm(font());
    // The left margin is as wide as the text -0000.0, for the current labels to its left.
    const double left = fm.horizontalAdvance(QStringLiteral("-0000.0")) + 8;
    const double right = width() - 8.0;
    const double top = fm.height();
    const double bottom = height() - 2.0 * fm.height() - 4;
    // The curves take 68% of the height between top and bottom. For example, a top of 16 and a
    // bottom of 300 put the split at 16 + 0.68 × 284 ≈ 209.
    const double split = top + 0.68 * (bottom - top);
    const QRectF curves(left, top, right - left, split - top - fm.height());
    const QRectF residuals(left, split, right - left, bottom - split);
    p.setPen(text);
    p.drawRect(curves);
    p.drawRect(residuals);
    if (measured_.empty() && fitted_.empty()) {
        p.drawText(curves, Qt::AlignCenter, QStringLiteral("No fit yet"));
        return;
    }
    // The potential span takes in the residuals too, so both panels put the same potential at the
    // same x.
    const Span e = SpanOf({&measured_, &fitted_, &residuals_}, true);
    const Span i = SpanOf({&measured_, &fitted_}, false);
    Span r = SpanOf({&residuals_}, false);
    // Widening to zero keeps the zero line inside the residual panel even when every residual has
    // one sign: residuals of 2..5 give a span of 0..5.
    r.take(0);
    // Maps a point into an area: x comes from the shared potential span, and y rises from the
    // area's bottom by the given current span.
    const auto map = [&](const QRectF &area, const Span &y, double potential, double current) {
        return QPointF(area.left() + (potential - e.low) / e.width() * area.width(),
                       area.bottom() - (current - y.low) / y.width() * area.height());
    };
    // Writes a span's high and low values, in the display unit, right-aligned to the left of an
    // area.
    const auto label = [&](const QRectF &area, const Span &y) {
        for (const auto &[value, flags] :
             {std::pair{y.high, Qt::AlignTop}, std::pair{y.low, Qt::AlignBottom}})
            p.drawText(QRectF(0, area.top(), area.left() - 4, area.height()),
                       Qt::AlignRight | flags, QString::number(value / unitFactor_, 'g', 3));
    };
    label(curves, i);
    label(residuals, r);
    p.drawText(QRectF(curves.left() + 4, curves.top() + 2, curves.width(), fm.height()),
               Qt::AlignLeft, QStringLiteral("I / %1: measured and fitted").arg(unit_));
    p.drawText(QRectF(residuals.left() + 4, residuals.top() + 2, residuals.width(), fm.height()),
               Qt::AlignLeft, QStringLiteral("residual / %1").arg(unit_));
    // Potentials are held in V; the axis ends show them in mV, so -0.25 V reads as -250.
    p.drawText(QRectF(left, bottom + 2, right - left, fm.height()), Qt::AlignLeft,
               QString::number(e.low * 1e3, 'f', 0));
    p.drawText(QRectF(left, bottom + 2, right - left, fm.height()), Qt::AlignRight,
               QString::number(e.high * 1e3, 'f', 0));
    p.drawText(QRectF(left, bottom + 2 + fm.height(), right - left, fm.height()),
               Qt::AlignHCenter, QStringLiteral("E / mV"));

    // Each panel draws under its own clip and restores the painter afterwards, so its pen, brush
    // and clip do not carry into the next panel.
    p.save();
    p.setClipRect(curves);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 150));
    for (const DataPoint &d : measured_)
        p.drawEllipse(map(curves, i, d.Potential, d.Current), 1.8, 1.8);
    // A point without a current breaks the curve, where the fitted points
    // leave the range and come back into it.
    QPainterPath path;
    // Starting out broken makes the first finite point a moveTo rather than a line from the
    // origin.
    bool broken = true;
    for (const DataPoint &d : fitted_) {
        if (!std::isfinite(d.Current)) {
            broken = true;
            continue;
        }
        const QPointF q = map(curves, i, d.Potential, d.Current);
        if (broken)
            path.moveTo(q);
        else
            path.lineTo(q);
        broken = false;
    }
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();

    p.save();
    p.setClipRect(residuals);
    p.setPen(QPen(text, 1, Qt::DotLine));
    // The zero line runs across the whole potential span.
    p.drawLine(map(residuals, r, e.low, 0), map(residuals, r, e.high, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 200));
    for (const DataPoint &d : residuals_)
        p.drawEllipse(map(residuals, r, d.Potential, d.Current), 1.8, 1.8);
    p.restore();
}

} // namespace redox::fit
