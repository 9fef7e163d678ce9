#pragma once

#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace redox
{

// The runs of a polyline that lie within `frame` (edges included). A segment
// that crosses an edge is cut where it crosses, so a curve running beyond the
// axes leaves nothing outside the frame, not even far-off coordinates that a
// PDF viewer would have to handle.
std::vector<QPolygonF> ClipPolyline(const QPolygonF &line, const QRectF &frame);

} // namespace redox
