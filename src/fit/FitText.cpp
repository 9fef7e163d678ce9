#include "fit/FitText.h"

#include <algorithm>
#include <cmath>

namespace redox::fit
{

ValueText WithError(double value, double error)
{
    if (!std::isfinite(value))
        return {QStringLiteral("nan"), QStringLiteral("nan")};
    if (!(error > 0) || !std::isfinite(error))
        return {QString::number(value, 'g', 6), QString::number(error, 'g', 2)};
    const int errorExp = int(std::floor(std::log10(error)));
    const int last = errorExp - 1; // decimal exponent of the last digit shown
    const double magnitude = std::abs(value);
    if (magnitude == 0 || (magnitude >= 1e-3 && magnitude < 1e6)) {
        const int decimals = std::max(0, -last);
        return {QString::number(value, 'f', decimals), QString::number(error, 'f', decimals)};
    }
    const int valueExp = int(std::floor(std::log10(magnitude)));
    const int digits = std::clamp(valueExp - last, 1, 15);
    return {QString::number(value, 'e', digits), QString::number(error, 'e', 1)};
}

QStringList FitResultLines(const FitRequest &request, const FitResult &result,
                           double currentUnitFactor)
{
    QStringList lines;
    for (std::size_t j = 0; j < request.free.size() && j < result.values.size(); ++j) {
        const ValueText t = WithError(result.values[j], result.errors[j]);
        lines << QStringLiteral("%1 = %2 \u00B1 %3")
                     .arg(QLatin1String(InfoOf(request.free[j]).key), t.value, t.error);
    }
    const double unit = currentUnitFactor > 0 ? currentUnitFactor : 1;
    lines << QStringLiteral("rms = %1").arg(QString::number(result.rms / unit, 'g', 4));
    return lines;
}

} // namespace redox::fit
