#include "printing/FrameClip.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// Liang-Barsky: the part t0 .. t1 of the segment a + t (b - a) within the
// rectangle; false when none of it is.
bool ClipSegment(const QPointF &a, const QPointF &b, const QRectF &r, double &t0, double &t1)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(),
                         r.bottom() - a.y()};
    t0 = 0;
    t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

// The point at t, a crossing held on the edge it crosses despite rounding.
QPointF At(const QPointF &a, const QPointF &b, double t, const QRectF &r)
{
    if (t == 0)
        return a;
    if (t == 1)
        return b;
    const QPointF p = a + t * (b - a);
    return QPointF(std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom()));
}

} // namespace

std::vector<QPolygonF> ClipPolyline(const QPolygonF &line, const QRectF &frame)
{
    std::vector<QPolygonF> runs;
    QPolygonF run;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF &a = line[i - 1], &b = line[i];
        double t0 = 0, t1 = 0;
        if (!ClipSegment(a, b, frame, t0, t1)) {
            if (!run.isEmpty())
                runs.push_back(run);
            run.clear();
            continue;
        }
        if (run.isEmpty() || t0 > 0) {
            if (!run.isEmpty())
                runs.push_back(run);
            run = QPolygonF() << At(a, b, t0, frame);
        }
        run << At(a, b, t1, frame);
        if (t1 < 1) {
            runs.push_back(run);
            run.clear();
        }
    }
    if (run.size() > 1)
        runs.push_back(run);
    return runs;
}

} // namespace redox
