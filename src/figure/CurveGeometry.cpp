/*
 * Turns a figure's curves from axis units into device-pixel polylines cut to the frame, and
 * samples those polylines at even spacing. CurvePolylines maps each finite point through
 * FigurePoint, breaks a line at each non-finite point, drops points that barely move, then hands
 * each line to AppendClipped, which cuts it segment by segment with ClipSegment. CurveInk walks
 * the resulting polylines to place points a fixed distance apart, and adds each point of a dotted
 * or squared curve as it is.
 */
#include "figure/CurveGeometry.h"

#include "figure/FigureLayout.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// Cuts the segment p-q to `r` (Liang-Barsky); false when no part of it is
// inside.
bool ClipSegment(QPointF &p, QPointF &q, const QRectF &r)
{
    // The segment is p + t*(q - p) for t in [0, 1]; t0 and t1 narrow to the part inside, and the
    // segment is empty once t0 would pass t1.
    const double dx = q.x() - p.x(), dy = q.y() - p.y();
    double t0 = 0, t1 = 1;
    // d is how fast the point moves out past one side and room how far inside it starts; d == 0
    // runs parallel and survives only when already inside. Example: p (-5, 0), q (5, 0), frame x
    // 0..10: left side gives t = -5 / -10 = 0.5, so t0 = 0.5 and p becomes (0, 0).
    const auto edge = [&t0, &t1](double d, double room) {
        if (d == 0)
            return room >= 0;
        const double t = room / d;
        if (d < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, p.x() - r.left()) || !edge(dx, r.right() - p.x()) ||
        !edge(-dy, p.y() - r.top()) || !edge(dy, r.bottom() - p.y()))
        return false;
    // p is overwritten first, so q is computed from a copy of the old start.
    const QPointF start = p;
    p = start + QPointF(dx * t0, dy * t0);
    q = start + QPointF(dx * t1, dy * t1);
    return true;
}

// The polyline's pieces inside `r`.
void AppendClipped(const QPolygonF &line, const QRectF &r, std::vector<QPolygonF> &pieces)
{
    // A single point has no segment; it is kept only when inside.
    if (line.size() == 1) {
        if (r.contains(line.front()))
            pieces.push_back(line);
        return;
    }
    bool open = false; // the last piece ends where this segment starts
    for (qsizetype k = 1; k < line.size(); ++k) {
        QPointF p = line[k - 1], q = line[k];
        if (!ClipSegment(p, q, r)) {
            open = false;
            continue;
        }
        // A new piece begins unless the last piece ends exactly where this clipped segment starts,
        // so leaving and re-entering the frame splits the line.
        if (!open || pieces.back().back() != p)
            pieces.push_back(QPolygonF{p});
        pieces.back() << q;
        // The piece stays open only when the segment's end was not moved by clipping, i.e. it ends
        // inside the frame.
        open = q == line[k];
    }
}

} // namespace

std::vector<QPolygonF> CurvePolylines(const Figure &figure, const QRectF &frame,
                                      const FigureCurve &curve)
{
    // A non-finite point opens a new line only when the current one has points, so runs of them
    // leave no empty lines.
    std::vector<QPolygonF> lines(1);
    // The squared distance of 0.2 px, compared against squared lengths without a root.
    constexpr double kNear = 0.2 * 0.2;
    bool pending = false; // a point was left out since the last one kept
    QPointF skipped;
    for (const QPointF &value : curve.Points) {
        QPolygonF &line = lines.back();
        if (!std::isfinite(value.x()) || !std::isfinite(value.y())) {
            // The last thinned point is put back before a break so the line reaches its true end
            // before the gap.
            if (pending)
                line << skipped;
            pending = false;
            if (!line.isEmpty())
                lines.emplace_back();
            continue;
        }
        const QPointF p = FigurePoint(figure, frame, value);
        if (!line.isEmpty()) {
            const QPointF d = p - line.back();
            // Distance is measured from the last kept point, not the last seen, so a slow drift is
            // kept once it adds up to 0.2 px.
            if (d.x() * d.x() + d.y() * d.y() < kNear) {
                pending = true;
                skipped = p;
                continue;
            }
        }
        line << p;
        pending = false;
    }
    if (pending)
        lines.back() << skipped;
    // Cut to the frame here rather than by the painter's clip, which an SVG
    // drawing does not keep.
    std::vector<QPolygonF> pieces;
    for (const QPolygonF &line : lines)
        AppendClipped(line, frame, pieces);
    return pieces;
}

std::vector<QPointF> CurveInk(const Figure &figure, const QRectF &frame, double spacing)
{
    std::vector<QPointF> ink;
    // Spacing is held at 0.5 px or more, which bounds the number of samples per pixel of line.
    spacing = std::max(spacing, 0.5);
    for (const FigureCurve &curve : figure.Curves) {
        // Dotted and squared curves give one point each, mapped but neither thinned nor clipped.
        if (curve.Style != CurveStyle::Line) {
            for (const QPointF &value : curve.Points)
                ink.push_back(FigurePoint(figure, frame, value));
            continue;
        }
        for (const QPolygonF &line : CurvePolylines(figure, frame, curve)) {
            // carried lets spacing run on across vertices and restarts at each polyline. Example,
            // spacing 2, two segments of length 3: samples at 2, then at 1 and 3 of the second,
            // i.e. 2, 4 and 6 along the path. Since carried stays below spacing, at starts above
            // zero and a zero-length segment takes no sample.
            double carried = 0; // length since the last sample
            for (qsizetype k = 1; k < line.size(); ++k) {
                const QPointF d = line[k] - line[k - 1];
                const double length = std::hypot(d.x(), d.y());
                double at = spacing - carried;
                for (; at <= length; at += spacing)
                    ink.push_back(line[k - 1] + d * (at / length));
                carried = length - (at - spacing);
            }
        }
    }
    return ink;
}

} // namespace redox
