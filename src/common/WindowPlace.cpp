#include "common/WindowPlace.h"

#include <algorithm>
#include <vector>

namespace redox
{

namespace
{

// The corner moved just as far as it takes to bring the window onto the
// screen (to its top-left when the window is larger than the screen).
QPoint OntoScreen(QPoint corner, QSize size, const QRect &screen)
{
    const int x = std::max(screen.left(), std::min(corner.x(), screen.right() + 1 - size.width()));
    const int y = std::max(screen.top(), std::min(corner.y(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

qint64 CoveredArea(QPoint corner, QSize size, const QRect &keepVisible)
{
    const QRect covered = QRect(corner, size).intersected(keepVisible);
    return covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
}

} // namespace

QPoint PlaceBeside(const QRect &owner, const QRect &keepVisible, QSize size, const QRect &screen)
{
    const std::vector<QPoint> beside = {
        {owner.right() + 1, owner.top()},
        {owner.left(), owner.bottom() + 1},
        {owner.left() - size.width(), owner.top()},
        {owner.left(), owner.top() - size.height()},
    };
    for (const QPoint &corner : beside)
        if (screen.contains(QRect(corner, size)))
            return corner;

    // Each place beside brought onto the screen, and the screen's corners:
    // the first that covers the least.
    std::vector<QPoint> candidates;
    for (const QPoint &corner : beside)
        candidates.push_back(OntoScreen(corner, size, screen));
    for (const QPoint &corner : {screen.topLeft(), screen.bottomLeft(), screen.topRight(),
                                 screen.bottomRight()})
        candidates.push_back(OntoScreen(corner, size, screen));
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&](QPoint a, QPoint b) {
                                 return CoveredArea(a, size, keepVisible) <
                                        CoveredArea(b, size, keepVisible);
                             });
}

} // namespace redox
