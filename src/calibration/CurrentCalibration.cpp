/*
 * Turns a display row or range index into what the calibration dialogs show and what they hand to
 * the potentiostat. Fixed tables hold one row per nominal current range, with its unit and
 * decimals, and one span per potential range. Indexes out of range are clamped to the nearest
 * entry rather than rejected. A model's own current ranges come from the model table, and a row
 * offset ties the model's first range to its row in the display table.
 */
#include "calibration/CurrentCalibration.h"

#include "common/NumberText.h"
#include "instrument/InstrumentModel.h"

#include <algorithm>
#include <array>

namespace redox
{

namespace
{

// Fields in order: range text, nominal amperes, amperes per display unit, unit and decimals. For
// example, row 3 turns 1.23e-4 A into 0.123 mA, shown with 4 decimals.
constexpr std::array<CurrentDisplayRow, kCurrentDisplayRows> kRows{{
    {"1 A", 1, 1, " A", 4},
    {"100 mA", 0.1, 0.001, " mA", 2},
    {"10 mA", 0.01, 0.001, " mA", 3},
    {"1 mA", 0.001, 0.001, " mA", 4},
    {"100 uA", 1e-4, 1e-6, " uA", 2},
    {"10 uA", 1e-5, 1e-6, " uA", 3},
    {"1 uA", 1e-6, 1e-6, " uA", 4},
    {"100 nA", 1e-7, 1e-9, " nA", 2},
    {"10 nA", 1e-8, 1e-9, " nA", 3},
    {"1 nA", 1e-9, 1e-9, " nA", 4},
}};

constexpr std::array<const char *, kPotentialRangeCount> kDacTexts{"5 V", "2 V", "0.5 V", "0.2 V"};
// Half of each range's selection limit, so the choice never sits on a border.
constexpr std::array<double, kPotentialRangeCount> kDacSpans{2.5, 1, 0.25, 0.1};

constexpr int kPsxgRowOffset = 3;

} // namespace

// Clamping makes row -1 give row 0 and row 12 give row 9, so a bad index never reads past the
// table.
const CurrentDisplayRow &CurrentDisplay(int row)
{
    return kRows[std::clamp(row, 0, kCurrentDisplayRows - 1)];
}

CurrentRangeList CurrentRangesOf(int model)
{
    const ModelInfo &m = ModelTable(IsValidModel(model) ? model : 0);
    CurrentRangeList list;
    for (const RangeInfo &range : m.currentRanges)
        list.texts << QString::fromLatin1(range.text);
    // Combo index plus this offset gives the display row. With offset 3, index 1 is row 4, "100
    // uA".
    list.rowOffset = model == 0 || !IsValidModel(model) ? 0 : kPsxgRowOffset;
    return list;
}

QString CurrentReadingText(double amperes, int row)
{
    const CurrentDisplayRow &r = CurrentDisplay(row);
    // Scales the amperes into the row's unit before formatting, so the unit text and the number
    // always come from the same row.
    return FixedText(amperes / r.divisor, r.decimals) + QLatin1String(r.unit);
}

QStringList DacRangeTexts()
{
    QStringList texts;
    for (const char *text : kDacTexts)
        texts << QString::fromLatin1(text);
    return texts;
}

double DacRangeSpan(int index)
{
    return kDacSpans[std::clamp(index, 0, kPotentialRangeCount - 1)];
}

} // namespace redox
