#pragma once

#include <QColor>

namespace redox
{

// Colours that stay apart on screen, for colour-blind eyes and on a grey
// printout (the Okabe-Ito set without its pale yellow): each cycle of a
// voltammogram in its own colour, cycle 1 first.
QColor CycleColor(int cycle);

// Colours of the reference curves drawn under the measurement, index 0 first;
// the same set in another order, so the first overlays differ from the first
// cycles and from the default blue curve.
QColor OverlayColor(int index);

} // namespace redox
