#pragma once

#include "fit/CellFit.h"

#include <QString>
#include <QStringList>

namespace redox::fit
{

// Where the diffusion coefficients of solutes in liquids lie (cm2/s): a D
// outside was most likely computed from a wrong constant or unit.
inline constexpr double kLowestDiffusion = 1e-7, kHighestDiffusion = 1e-4;

// Why a D (cm2/s) looks wrong, as a sentence; empty when it does not.
QString DiffusionWarning(double diffusion);

// What in a usable fit looks implausible, one sentence each: a fitted D ox
// outside the liquids' range.
QStringList FitWarnings(const FitRequest &request, const FitResult &result);

} // namespace redox::fit
