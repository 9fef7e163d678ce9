#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace redox
{

// Where a window of `size` opens beside the window `owner` (its frame, in
// screen coordinates) without covering `keepVisible` (what the operator
// watches in the owner, e.g. its graph): right of the owner, else below it,
// left of it or above it, whichever first fits wholly on `screen`; on a
// screen too small for any of them, the place on the screen that covers
// the least of `keepVisible`. Returns the top-left corner of its frame.
QPoint PlaceBeside(const QRect &owner, const QRect &keepVisible, QSize size, const QRect &screen);

} // namespace redox
