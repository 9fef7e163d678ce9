#pragma once

#include "figure/Figure.h"

#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace redox
{

// A curve's points in device pixels, as a list of polylines cut to the
// frame (a point that is not a number ends one, and so does leaving the
// frame), leaving out points within a fifth of a pixel of the last kept
// one: a picture of a long run draws only what can be seen.
std::vector<QPolygonF> CurvePolylines(const Figure &figure, const QRectF &frame,
                                      const FigureCurve &curve);

// Points every `spacing` pixels along the curves' lines (and each marker),
// so that a count of them inside a box measures how much of the curves
// the box would hide, however densely the curves were measured.
std::vector<QPointF> CurveInk(const Figure &figure, const QRectF &frame, double spacing);

} // namespace redox
