#pragma once

#include "fit/CellFit.h"

#include <QString>
#include <QStringList>

namespace redox::fit
{

// A value and its standard error as text, the value to the second
// significant digit of the error: "400.12" and "0.35", "2.4013e-05" and
// "3.1e-08". Meant for a determined value (see FitVerdict); without a
// usable error the value gets six significant digits and the error none.
struct ValueText {
    QString value, error;
};
ValueText WithError(double value, double error);

// How the fit ended, as one sentence: "Converged after 7 iterations.",
// "Stopped after 100 iterations without converging.", "Fit cancelled.",
// "Not fitted: <why>." when it could not start, "The fit failed: <why>.".
QString FitStatusText(const FitResult &result);

// The unit a background parameter is shown in: the current's ("µA"), per
// volt for the slope ("µA/V"); A without a current unit.
QString BackgroundUnit(FitParameter p, const QString &currentUnit);

// One line per free parameter: "<key> = <value> ± <error>" in the settings'
// unit (the background's in the current unit, with it), "<key> = <value>, at the ... bound ..." for one that ran into its
// bound, "<key> = not determined: <why>" for one the data do not fix; then
// "rms = <value> <currentUnit>" (`currentUnitFactor` A per unit). No line
// ever shows nan or inf.
QStringList FitResultLines(const FitRequest &request, const FitResult &result,
                           double currentUnitFactor, const QString &currentUnit);

} // namespace redox::fit
