#pragma once

#include <QColor>

namespace redox
{

// Colours that stay apart on screen, for colour-blind eyes and on a grey
// printout (the Okabe-Ito set without its pale yellow): each cycle of a
// voltammogram in its own colour, cycle 1 first.
QColor CycleColor(int cycle);

// Colours of the reference curves drawn under the measurement, index 0 first;
// none of them is a cycle colour or the default blue of the curve.
QColor OverlayColor(int index);

} // namespace redox
