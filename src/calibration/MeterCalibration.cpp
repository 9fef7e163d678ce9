/*
 * Gives the texts of the potential-meter calibration: a model's meter range names and readings
 * formatted for a meter range or the open-circuit display.
 */
#include "calibration/MeterCalibration.h"

#include "common/NumberText.h"
#include "instrument/InstrumentModel.h"

namespace redox
{

namespace
{

// Ranges from "500 mV" on read in millivolts.
constexpr int kFirstMillivoltRange = 2;

} // namespace

QStringList MeterRangeTexts(int model)
{
    QStringList texts;
    // An invalid model falls back to model 0's table.
    for (const RangeInfo &range : ModelTable(IsValidModel(model) ? model : 0).meterRanges)
        texts << QString::fromLatin1(range.text);
    return texts;
}

QString MeterReadingText(double volts, int range)
{
    // Every range index from 2 upward reads in millivolts. For example, 0.123456 V on range 2
    // gives "123.46 mV", and on range 0 it gives "0.1235 V".
    if (range >= kFirstMillivoltRange)
        return FixedText(volts * 1000, 2) + QStringLiteral(" mV");
    return FixedText(volts, 4) + QStringLiteral(" V");
}

QString OpenCircuitText(double volts)
{
    return FixedText(volts * 1000, 1) + QStringLiteral(" mV");
}

} // namespace redox
