#pragma once

#include <QString>
#include <QStringList>

namespace redox
{

// The potential-meter ranges of the model ("5 V", "2 V", "500 mV", "200 mV").
QStringList MeterRangeTexts(int model);

// The meter calibration's reading on meter range 0..3: volts with 4
// decimals on the two volt ranges ("0.1235 V"), millivolts with 2 decimals
// on the others ("123.46 mV").
QString MeterReadingText(double volts, int range);

// The open-circuit display's reading: millivolts with 1 decimal ("-231.4 mV").
QString OpenCircuitText(double volts);

} // namespace redox
