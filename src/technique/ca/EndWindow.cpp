/*
 * Begin opens a window on the last tenth of the point's span, Add sums the readings inside it, and
 * Close gives their mean, else the last reading, or a flagged zero when nothing came.
 */
#include "technique/ca/EndWindow.h"

#include <algorithm>

namespace redox
{

void EndWindow::Begin(double start, double end)
{
    // A reversed span clamps to zero width, so the window then opens at end.
    from_ = end - WindowShare * std::max(end - start, 0.0);
    sum_ = 0;
    count_ = 0;
    any_ = false;
}

void EndWindow::Add(double time, double current)
{
    any_ = true;
    last_ = current;
    if (time >= from_) {
        sum_ += current;
        ++count_;
    }
}

PointSample EndWindow::Close() const
{
    if (!any_)
        return PointSample{0, true};
    return PointSample{count_ > 0 ? sum_ / count_ : last_, false};
}

} // namespace redox
