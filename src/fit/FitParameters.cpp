/*
 * Maps each fit parameter to its settings key, unit and settings field, and converts its value
 * between the cell's numbers, the settings' units and the unbounded coordinates the solver moves.
 * A value goes SettingsValue, then ToSolver, then through the solver, then FromSolver and
 * SetSettingsValue. SolverSlope gives d value / d x at the same x, so that an error found in
 * solver coordinates can be carried back. The transfer coefficient passes through a logistic map,
 * the rate constant, D ox, double layer and resistance through a logarithm, and the formal
 * potential and background unchanged.
 */
#include "fit/FitParameters.h"

#include <algorithm>
#include <cmath>

namespace redox::fit
{

namespace
{

// 0.9 with the header's bounds: the width of the interval the logistic map fills.
constexpr double kAlphaSpan = kAlphaHigh - kAlphaLow;

// True for the rate constant, D ox, double layer and resistance, the parameters whose solver
// coordinate is a logarithm.
bool IsLogarithmic(FitParameter p)
{
    return p != FitParameter::FormalPotential && p != FitParameter::TransferCoefficient &&
           !IsBackground(p);
}

} // namespace

bool IsBackground(FitParameter p)
{
    return p == FitParameter::BackgroundOffset || p == FitParameter::BackgroundSlope;
}

// The table is indexed by the enum's value, so its rows must stay in the enum's order. Only the
// background rows have a null settings member, since no cell setting holds them.
const std::array<FitParameterInfo, kFitParameterCount> &FitParameters()
{
    using R = electrochem::RedoxSettings;
    using P = FitParameter;
    // A function-local static, built once on the first call and shared by every caller after that.
    static const std::array<FitParameterInfo, kFitParameterCount> table = {{
        {P::FormalPotential, "Formal potential", "mV", &R::formalPotential},
        {P::RateConstant, "Rate constant", "cm/s", &R::rateConstant},
        {P::TransferCoefficient, "Transfer coefficient", "", &R::transferCoefficient},
        {P::DiffusionOx, "D ox", "cm2/s", &R::diffusionOx},
        {P::DoubleLayer, "Double layer", "uF/cm2", &R::doubleLayer},
        {P::Resistance, "Uncompensated resistance", "ohm", &R::resistance},
        {P::BackgroundOffset, "Background offset", "A", nullptr},
        {P::BackgroundSlope, "Background slope", "A/V", nullptr},
    }};
    return table;
}

const FitParameterInfo &InfoOf(FitParameter p)
{
    // Relies on the table's order. A row out of place would return another parameter's key, unit
    // and field.
    return FitParameters()[std::size_t(p)];
}

std::optional<FitParameter> FitParameterNamed(const QString &key)
{
    // Blanks around the key are dropped, but the match is otherwise exact, case included: " Rate
    // constant " matches, "rate constant" does not.
    const QString k = key.trimmed();
    for (const FitParameterInfo &info : FitParameters())
        if (k == QLatin1String(info.key))
            return info.id;
    return std::nullopt;
}

double SettingsValue(const electrochem::RedoxParameters &c, const Background &line,
                     FitParameter p)
{
    // The cell holds the formal potential in volts and the double layer per cm² in farads, so both
    // are scaled to the settings' units: 0.25 V gives 250 mV, and 2e-5 gives 20 uF/cm2.
    switch (p) {
    case FitParameter::FormalPotential:
        return c.formalPotential * 1e3;
    case FitParameter::RateConstant:
        return c.rateConstant;
    case FitParameter::TransferCoefficient:
        return c.transferCoefficient;
    case FitParameter::DiffusionOx:
        return c.diffusionOx;
    case FitParameter::DoubleLayer:
        return c.doubleLayer * 1e6;
    case FitParameter::Resistance:
        return c.resistance;
    case FitParameter::BackgroundOffset:
        return line.offset;
    case FitParameter::BackgroundSlope:
        return line.slope;
    }
    // Reached only for a value outside the enum.
    return 0;
}

void SetSettingsValue(electrochem::RedoxParameters &c, Background &line, FitParameter p,
                      double value)
{
    // The exact inverse of SettingsValue's scaling: 250 mV is stored as 0.25 V.
    switch (p) {
    case FitParameter::FormalPotential:
        c.formalPotential = value * 1e-3;
        break;
    case FitParameter::RateConstant:
        c.rateConstant = value;
        break;
    case FitParameter::TransferCoefficient:
        c.transferCoefficient = value;
        break;
    case FitParameter::DiffusionOx:
        c.diffusionOx = value;
        break;
    case FitParameter::DoubleLayer:
        c.doubleLayer = value * 1e-6;
        break;
    case FitParameter::Resistance:
        c.resistance = value;
        break;
    case FitParameter::BackgroundOffset:
        line.offset = value;
        break;
    case FitParameter::BackgroundSlope:
        line.slope = value;
        break;
    }
}

double ToSolver(FitParameter p, double value)
{
    if (p == FitParameter::TransferCoefficient) {
        // The clamp keeps the logit finite for a value at or past a bound. For example, 0.5 gives
        // u = 0.5 and x = 0, while 0.05 clamps u to 1e-6 and gives x of about -13.8.
        const double u = std::clamp((value - kAlphaLow) / kAlphaSpan, 1e-6, 1 - 1e-6);
        return std::log(u / (1 - u));
    }
    // A start value of zero or below would give -inf or nan here; StartProblem refuses it first.
    return IsLogarithmic(p) ? std::log(value) : value;
}

double FromSolver(FitParameter p, double x)
{
    // The inverse logistic: x = 0 gives 0.5, and every finite x lands inside (0.05, 0.95).
    if (p == FitParameter::TransferCoefficient)
        return kAlphaLow + kAlphaSpan / (1 + std::exp(-x));
    return IsLogarithmic(p) ? std::exp(x) : x;
}

double SolverSlope(FitParameter p, double x)
{
    if (p == FitParameter::TransferCoefficient) {
        // The logistic's derivative times the span: at x = 0, 0.9 * 0.5 * 0.5 = 0.225.
        const double s = 1 / (1 + std::exp(-x));
        return kAlphaSpan * s * (1 - s);
    }
    return IsLogarithmic(p) ? std::exp(x) : 1;
}

QString StartProblem(FitParameter p, double value)
{
    const QString key = QLatin1String(InfoOf(p).key);
    // A non-finite value is refused for every parameter, before the sign test.
    if (!std::isfinite(value))
        return QStringLiteral("%1: the start value is not a number").arg(key);
    // The transfer coefficient is not range-checked here: ToSolver's clamp moves an out-of-range
    // start to just inside a bound.
    if (IsLogarithmic(p) && !(value > 0))
        return QStringLiteral("%1: the start value must be greater than 0 to fit it").arg(key);
    return {};
}

} // namespace redox::fit
