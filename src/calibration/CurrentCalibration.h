#pragma once

#include <QString>
#include <QStringList>

namespace redox
{

// How the hardware calibration shows a current on one nominal range: the
// value handed to PotentiostatOn to select the range, and the unit and
// decimals of the reading. Row 0 is "1 A", row 9 "1 nA".
struct CurrentDisplayRow {
    const char *rangeText;
    double nominal;   // A
    double divisor;   // A per display unit
    const char *unit; // with its leading blank
    int decimals;
};

inline constexpr int kCurrentDisplayRows = 10;

// Rows outside 0..9 give the nearest row.
const CurrentDisplayRow &CurrentDisplay(int row);

// The current ranges the model's potentiostat has, least sensitive first,
// and the display row of its first range: PSX-416 starts at "1 A" (row 0),
// the PSXG boards at "1 mA" (row 3).
struct CurrentRangeList {
    QStringList texts;
    int rowOffset = 0;
};
CurrentRangeList CurrentRangesOf(int model);

// Reading in the row's unit, e.g. "0.1230 mA" or "-12.40 uA".
QString CurrentReadingText(double amperes, int row);

// The potential ranges of the calibration dialog ("5 V", "2 V", "0.5 V",
// "0.2 V") and the span that makes PotentiostatOn choose each of them.
QStringList DacRangeTexts();
// Indexes outside 0..3 give the nearest range's span.
double DacRangeSpan(int index);

} // namespace redox
