#pragma once

#include <QString>

namespace redox
{

// The settings of the View menu's graph choices, read by the window and by
// the command line's report alike, so both print the same page.
inline const QString kGraphViewSection = QStringLiteral("Graph view");
inline const QString kScaleLabelsKey = QStringLiteral("Scale labels");
inline constexpr bool kScaleLabelsByDefault = true;
inline const QString kCycleColorsKey = QStringLiteral("Cycle colors");
inline const QString kShownCycleKey = QStringLiteral("Shown cycle"); // 0: all cycles

} // namespace redox
