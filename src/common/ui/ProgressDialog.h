#pragma once

#include "common/Progress.h"

#include <QString>

class QWidget;

namespace redox
{

// A progress bar with Cancel for a load or save, as a callback for the work
// to report through. The dialog appears only once the work has run for half
// a second and looks as if it will go on, so quick saves show nothing; once
// shown it is window-modal and keeps the window painted while the work runs.
// It closes when the work reaches its end or the last copy of the callback
// is gone.
ProgressCallback ShowFileProgress(QWidget *parent, const QString &label);

// The wait before the bar appears.
inline constexpr int kProgressDelayMs = 500;

} // namespace redox
