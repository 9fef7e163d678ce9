#pragma once

#include "graph/GraphState.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace redox
{

// What a peak analysis shows on the plot: the baseline between the two
// marked points and, from the baseline at the peak, a line up (or down) to
// the peak with a small tick across it. Drawn into the plot image in `color`
// until the next redraw wipes it; returns the area that changed.
struct PeakMarks {
    double FromPotential = 0, FromCurrent = 0; // V, A: the baseline's ends
    double ToPotential = 0, ToCurrent = 0;
    double PeakPotential = 0; // V
    double PeakCurrent = 0;   // A, total current at the peak
    double BaseCurrent = 0;   // A, the baseline under the peak
};

QRect DrawPeakMarks(QImage &image, const GraphState &graph, const PeakMarks &marks,
                    const QColor &color);

} // namespace redox
