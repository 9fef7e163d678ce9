#pragma once

#include "fit/CellFit.h"

#include <QString>
#include <QStringList>

namespace redox::fit
{

// A value and its standard error as text, the value to the second
// significant digit of the error: "400.12" and "0.35", "2.4013e-05" and
// "3.1e-08". Without a usable error the value gets six significant digits.
struct ValueText {
    QString value, error;
};
ValueText WithError(double value, double error);

// "<key> = <value> ± <error>", one per free parameter in the settings'
// unit, then "rms = <value>" in `currentUnit` (A per unit `currentUnitFactor`).
QStringList FitResultLines(const FitRequest &request, const FitResult &result,
                           double currentUnitFactor);

} // namespace redox::fit
