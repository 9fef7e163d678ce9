#pragma once

#include "electrochem/RedoxParameters.h"
#include "electrochem/RedoxSettings.h"

#include <QString>
#include <array>
#include <optional>

namespace redox::fit
{

// The values a fit can free: the cell's, each named by its settings key and
// given in the settings' unit (mV, cm/s, cm2/s, uF/cm2, ohm), and the two of
// a straight-line background added to the cell's current, offset + slope E,
// which no cell setting holds (A at 0 V, A/V).
enum class FitParameter {
    FormalPotential,
    RateConstant,
    TransferCoefficient,
    DiffusionOx,
    DoubleLayer,
    Resistance,
    BackgroundOffset,
    BackgroundSlope
};
inline constexpr int kFitParameterCount = 8;

struct FitParameterInfo {
    FitParameter id;
    const char *key;  // the settings key, or the background's name
    const char *unit; // the settings' unit
    QString electrochem::RedoxSettings::*text; // null for the background
};

// The straight line under the cell's current: offset + slope * E.
struct Background {
    double offset = 0; // A
    double slope = 0;  // A/V
    double at(double potential) const { return offset + slope * potential; }
};
bool IsBackground(FitParameter p);
const std::array<FitParameterInfo, kFitParameterCount> &FitParameters();
const FitParameterInfo &InfoOf(FitParameter p);
// The parameter a settings key names, matched as typed (blanks around it
// aside); nothing for any other key.
std::optional<FitParameter> FitParameterNamed(const QString &key);

// The value of `p` in the settings' unit, read from / written into the cell
// or the background.
double SettingsValue(const electrochem::RedoxParameters &cell, const Background &line,
                     FitParameter p);
// Sets that value alone: D ox leaves D red as given (a fit that should move
// them together says so, see FitRequest::diffusionRedIsOx).
void SetSettingsValue(electrochem::RedoxParameters &cell, Background &line, FitParameter p,
                      double value);

// The solver works on values that keep each parameter where a cell can have
// it: the logarithm of the positive ones, a logistic map of the transfer
// coefficient onto (kAlphaLow, kAlphaHigh), the formal potential and the
// background as they are.
inline constexpr double kAlphaLow = 0.05, kAlphaHigh = 0.95;
double ToSolver(FitParameter p, double value);
double FromSolver(FitParameter p, double x);
// d value / d x at x, to carry a standard error back to the settings' unit.
double SolverSlope(FitParameter p, double x);

// Why `value` cannot start a fit of `p`; empty when it can.
QString StartProblem(FitParameter p, double value);

} // namespace redox::fit
