#pragma once

#include "graph/GraphDrawing.h"

#include <QPoint>
#include <QRect>
#include <span>

namespace redox
{

// A flagged point (clipped or late) gets a small red ring around where the
// curve passes it, in the live plot and in every full redraw alike.
inline constexpr QRgb FlagMarkColor = 0xff0000;
inline constexpr int FlagMarkRadius = 3;

// Rings around the given pixels; returns the area that changed.
QRect DrawFlagMarks(QImage &image, std::span<const QPoint> at);

} // namespace redox
