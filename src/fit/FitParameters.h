#pragma once

#include "electrochem/RedoxParameters.h"
#include "electrochem/RedoxSettings.h"

#include <QString>
#include <array>
#include <optional>

namespace redox::fit
{

// The cell values a fit can free, each named by its settings key and given
// in the settings' unit (mV, cm/s, cm2/s, uF/cm2, ohm).
enum class FitParameter {
    FormalPotential,
    RateConstant,
    TransferCoefficient,
    DiffusionOx,
    DoubleLayer,
    Resistance
};
inline constexpr int kFitParameterCount = 6;

struct FitParameterInfo {
    FitParameter id;
    const char *key;  // the settings key
    const char *unit; // the settings' unit
    QString electrochem::RedoxSettings::*text;
};
const std::array<FitParameterInfo, kFitParameterCount> &FitParameters();
const FitParameterInfo &InfoOf(FitParameter p);
// The parameter a settings key names, matched as typed (blanks around it
// aside); nothing for any other key.
std::optional<FitParameter> FitParameterNamed(const QString &key);

// The value of `p` in the settings' unit, read from / written into the cell.
double SettingsValue(const electrochem::RedoxParameters &cell, FitParameter p);
// Sets that value alone: D ox leaves D red as given (a fit that should move
// them together says so, see FitRequest::diffusionRedIsOx).
void SetSettingsValue(electrochem::RedoxParameters &cell, FitParameter p, double value);

// The solver works on values that keep each parameter where a cell can have
// it: the logarithm of the positive ones, a logistic map of the transfer
// coefficient onto (kAlphaLow, kAlphaHigh), the formal potential as it is.
inline constexpr double kAlphaLow = 0.05, kAlphaHigh = 0.95;
double ToSolver(FitParameter p, double value);
double FromSolver(FitParameter p, double x);
// d value / d x at x, to carry a standard error back to the settings' unit.
double SolverSlope(FitParameter p, double x);

// Why `value` cannot start a fit of `p`; empty when it can.
QString StartProblem(FitParameter p, double value);

} // namespace redox::fit
