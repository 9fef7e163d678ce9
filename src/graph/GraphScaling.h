#pragma once

#include "graph/GraphState.h"
#include "measurement/SweepLimits.h"

#include <QString>
#include <QStringView>

namespace redox
{

// Texts of the axis labels beside the plot: Label5 top of the current axis,
// Label6 its bottom, Label7 left end of the potential axis, Label8 its right
// end. Label9Offset is where the "0" label goes: the zero-current line's
// distance from the plot's top, in pixels.
struct AxisLabels {
    QString Label5, Label6, Label7, Label8;
    int Label9Offset = 0;
};

// Recomputes the graph state from the sweep's limits (taken from `texts`)
// for a plot of width x height pixels. Limits whose span or scale is not a
// number keep the previous axes, scales and decimals (only Label7 and Label8
// follow the texts). A current range the plot cannot scale falls back to an
// axis of 0 ... 1 A. The labels keep their previous texts where the state
// does.
void XYFactors(const SweepLimits &limits, const LimitTexts &texts, int width, int height,
               GraphState &graph, AxisLabels &labels);

// The axes the limits give before any plot scales them (no scales yet), as
// the graph of a plot that has not been sized yet would hold them: for a
// report drawn at the page's own size.
GraphState UnscaledGraph(const SweepLimits &limits);

// Grid interval for an axis running from a to b: 1, 2 or 5 times a power of
// ten, giving 10 to 25 intervals; negative when a > b. 0 when the axis has no
// usable span (equal ends, not finite), so no grid can be drawn.
double GridStep(double a, double b);

// Display smoothing coefficient from DampingEdit and DampingBox (item 0 "%",
// 1 "ms", 2 "s", -1 none selected): a percentage, or a time constant turned
// into the per-point weight for a point every measPeriod seconds; held
// within 0 ... 1.
double DampingCoefficient(QStringView dampingText, int unitIndex, double measPeriod);

} // namespace redox
