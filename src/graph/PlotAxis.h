#pragma once

#include "measurement/SweepLimits.h"
#include "technique/Technique.h"

#include <QString>

namespace redox
{

class Experiment;

// The plot's x axis as the measurement's technique has it: the potential in
// mV for a voltammogram, the time in s for a technique measured against
// time. The store holds V or s; a shown x is the stored one times `factor`.
// Everything that writes an x (the axis captions, the markers' readouts)
// asks here, so that a technique says it in one place.
struct PlotXAxis {
    XQuantity quantity = XQuantity::Potential;
    double factor = 1000;
    QString unit = QStringLiteral("mV");
    QString title = QStringLiteral("E / mV");
};
PlotXAxis PlotXAxisOf(const Technique &technique);

// The limits the plot is scaled to, and the texts of its x axis' ends. A
// voltammogram's are the sweep's; a time-based technique's x axis runs from
// 0 to the last point's time, or before there are points to the end of the
// run its plan gives, its currents as the sweep's.
SweepLimits PlottedLimits(const Experiment &experiment, LimitTexts &texts);

} // namespace redox
