/*
 * Warns when a fitted diffusion coefficient lies outside the range where solutes in liquids
 * diffuse. Only D ox is checked, and only for a usable result that freed it.
 */
#include "fit/Plausibility.h"

#include <algorithm>
#include <cmath>

namespace redox::fit
{

QString DiffusionWarning(double d)
{
    // No warning for a non-finite value, or for one inside the range, ends included.
    if (!std::isfinite(d) || (d >= kLowestDiffusion && d <= kHighestDiffusion))
        return {};
    return QStringLiteral("D = %1 cm²/s lies outside %2 to %3 cm²/s, where solutes in liquids "
                          "diffuse: check the concentration (mM), the area and n")
        .arg(QString::number(d, 'e', 2), QString::number(kLowestDiffusion, 'g', 1),
             QString::number(kHighestDiffusion, 'g', 1));
}

QStringList FitWarnings(const FitRequest &request, const FitResult &result)
{
    QStringList warnings;
    if (!result.usable())
        return warnings;
    const auto &free = request.free;
    if (std::find(free.begin(), free.end(), FitParameter::DiffusionOx) != free.end())
        if (const QString w = DiffusionWarning(result.cell.diffusionOx); !w.isEmpty())
            warnings << w;
    return warnings;
}

} // namespace redox::fit
