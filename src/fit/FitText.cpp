/*
 * Turns a fit's outcome into text: one status sentence, then one line per free parameter in the
 * form its verdict from Verdicts calls for, then the freed kind fields and the rms. WithError
 * rounds a value to the second significant digit of its error. Background values and the rms are
 * divided by the current unit factor first, so that they read in the caller's current unit.
 */
#include "fit/FitText.h"

#include "fit/FitVerdict.h"

#include <algorithm>
#include <cmath>

namespace redox::fit
{

ValueText WithError(double value, double error)
{
    // Without a positive, finite error there is nothing to round to: the value gets six
    // significant digits and the error is left empty.
    if (!std::isfinite(value) || !(error > 0) || !std::isfinite(error))
        return {QString::number(value, 'g', 6), QString()};
    // For error 0.35: errorExp is -1, last is -2, and so 2 decimals follow, giving "400.12" and
    // "0.35".
    const int errorExp = int(std::floor(std::log10(error)));
    const int last = errorExp - 1; // decimal exponent of the last digit shown
    const double magnitude = std::abs(value);
    // Fixed notation serves zero and magnitudes from 1e-3 up to 1e6; the rest go to exponent form.
    if (magnitude == 0 || (magnitude >= 1e-3 && magnitude < 1e6)) {
        const int decimals = std::max(0, -last);
        return {QString::number(value, 'f', decimals), QString::number(error, 'f', decimals)};
    }
    // For 2.40131e-5 ± 3.1e-8: valueExp is -5, last is -9, and 4 digits follow, giving
    // "2.4013e-05" and "3.1e-08".
    const int valueExp = int(std::floor(std::log10(magnitude)));
    // An error larger than the value would give 0 or fewer digits; the clamp keeps at least one.
    const int digits = std::clamp(valueExp - last, 1, 15);
    return {QString::number(value, 'e', digits), QString::number(error, 'e', 1)};
}

QString BackgroundUnit(FitParameter p, const QString &currentUnit)
{
    // With no current unit the values stay in amperes, so the unit shown is A.
    const QString current = currentUnit.isEmpty() ? QStringLiteral("A") : currentUnit;
    return p == FitParameter::BackgroundSlope ? current + QStringLiteral("/V") : current;
}

QString FitStatusText(const FitResult &r)
{
    // The singular for exactly one iteration, the plural for any other count.
    const auto iterations = [](int n) {
        return n == 1 ? QStringLiteral("1 iteration") : QStringLiteral("%1 iterations").arg(n);
    };
    switch (r.outcome) {
    case FitResult::Outcome::Converged:
        return QStringLiteral("Converged after %1.").arg(iterations(r.iterations));
    case FitResult::Outcome::IterationLimit:
        return QStringLiteral("Stopped after %1 without converging.").arg(iterations(r.iterations));
    case FitResult::Outcome::Cancelled:
        return QStringLiteral("Fit cancelled.");
    case FitResult::Outcome::Failed:
        break;
    }
    // A fit refused before its first iteration never ran.
    return (r.iterations == 0 ? QStringLiteral("Not fitted: %1.")
                              : QStringLiteral("The fit failed: %1."))
        .arg(r.problem);
}

QStringList FitResultLines(const FitRequest &request, const FitResult &result,
                           double currentUnitFactor, const QString &currentUnit)
{
    QStringList lines;
    // A factor of zero or below is taken as 1, which leaves the values in amperes.
    const double unit = currentUnitFactor > 0 ? currentUnitFactor : 1;
    // The verdicts run parallel to request.free, one for each of the first min(free, values)
    // parameters.
    const std::vector<ParameterVerdict> verdicts = Verdicts(request, result);
    for (std::size_t j = 0; j < verdicts.size(); ++j) {
        const QString key = QLatin1String(InfoOf(request.free[j]).key);
        const ParameterVerdict &v = verdicts[j];
        switch (v.kind) {
        case ParameterVerdict::Kind::Determined: {
            // Value and error are both divided by the unit factor, and the line then carries the
            // current unit, per volt for the slope.
            if (IsBackground(request.free[j])) {
                const ValueText t =
                    WithError(result.values[j] / unit, result.errors[j] / unit);
                lines << QStringLiteral("%1 = %2 \u00B1 %3 %4")
                             .arg(key, t.value, t.error,
                                  BackgroundUnit(request.free[j], currentUnit))
                             .trimmed();
                break;
            }
            const ValueText t = WithError(result.values[j], result.errors[j]);
            lines << QStringLiteral("%1 = %2 \u00B1 %3").arg(key, t.value, t.error);
            break;
        }
        // A value at its bound has no meaningful error, so it is shown with three significant
        // digits and the verdict's reason.
        case ParameterVerdict::Kind::AtBound:
            lines << QStringLiteral("%1 = %2, %3")
                         .arg(key, QString::number(result.values[j], 'g', 3), v.reason);
            break;
        case ParameterVerdict::Kind::NotDetermined:
            lines << QStringLiteral("%1 = not determined: %2").arg(key, v.reason);
            break;
        }
    }
    // The freed kind fields follow, paired by index with the result's field values, up to the
    // shorter of the two lists.
    for (std::size_t j = 0; j < request.freeFields.size() && j < result.fieldValues.size(); ++j) {
        const ValueText t = WithError(result.fieldValues[j], result.fieldErrors[j]);
        lines << QStringLiteral("%1 = %2 \u00B1 %3").arg(request.freeFields[j].trimmed(), t.value, t.error);
    }
    // The rms is a current, so it is scaled like the background values.
    QString rms = QStringLiteral("rms = %1").arg(QString::number(result.rms / unit, 'g', 4));
    if (!currentUnit.isEmpty())
        rms += u' ' + currentUnit;
    lines << rms;
    return lines;
}

} // namespace redox::fit
