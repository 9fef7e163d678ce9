#pragma once

#include "figure/Figure.h"
#include "study/LineFit.h"

#include <QColor>
#include <optional>
#include <vector>

namespace redox
{

// One direction's peaks of a study: (sqrt(V/s), |ip| in µA) and its
// least-squares line in the same units.
struct StudySeries {
    std::vector<QPointF> points;
    std::optional<LineFit> line;
};

inline const QColor kAnodicColor(200, 30, 30);
inline const QColor kCathodicColor(30, 60, 200);
inline const QColor kDiffusionLineColor(110, 110, 110);

// The study's plot as a figure: |ip| / µA against v^1/2 / (V/s)^1/2 from
// zero to a round end past the largest point, anodic peaks as dots and
// cathodic as open squares, each with its line, and, when D comes from a
// line through the origin, that line (slope `diffusionSlope`, µA per
// (V/s)^1/2), each named in the legend.
Figure StudyFigure(const StudySeries &anodic, const StudySeries &cathodic,
                   std::optional<double> diffusionSlope);

} // namespace redox
