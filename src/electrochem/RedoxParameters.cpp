/*
 * Cleans a RedoxParameters field by field before simulation. Each value that is not finite, or
 * lies outside the range its physical meaning allows, is clamped to a bound or replaced by a
 * fallback. Later code can then divide by diffusion coefficients, area, temperature and electron
 * count without further checks.
 */
#include "electrochem/RedoxParameters.h"

#include <algorithm>
#include <cmath>

namespace redox::electrochem
{

namespace
{

// A positive value within [low, high]; anything else (not a number, not
// positive) gives the fallback.
double positiveWithin(double value, double low, double high, double fallback)
{
    // Infinity fails isfinite, so +infinity takes the fallback rather than the upper bound. For
    // example, area 0 gives 0.0707 and area 1e9 gives 1e6.
    return std::isfinite(value) && value > 0 ? std::clamp(value, low, high) : fallback;
}

double nonNegativeWithin(double value, double high, double fallback)
{
    return std::isfinite(value) && value >= 0 ? std::min(value, high) : fallback;
}

} // namespace

RedoxParameters Sanitized(const RedoxParameters &p)
{
    const RedoxParameters d;
    RedoxParameters s;
    s.electrons = positiveWithin(p.electrons, 1e-3, 100, d.electrons);
    s.formalPotential = std::isfinite(p.formalPotential)
                            ? std::clamp(p.formalPotential, -100.0, 100.0)
                            : d.formalPotential;
    s.rateConstant = nonNegativeWithin(p.rateConstant, 1e6, d.rateConstant);
    s.transferCoefficient = std::isfinite(p.transferCoefficient)
                                ? std::clamp(p.transferCoefficient, 0.0, 1.0)
                                : d.transferCoefficient;
    s.diffusionOx = positiveWithin(p.diffusionOx, 1e-20, 1e3, d.diffusionOx);
    s.diffusionRed = positiveWithin(p.diffusionRed, 1e-20, 1e3, d.diffusionRed);
    // Concentrations, capacitance and resistance fall back to 0 rather than the default, so a bad
    // concentration leaves that form absent from the bulk.
    s.concentrationOx = nonNegativeWithin(p.concentrationOx, 1, 0);
    s.concentrationRed = nonNegativeWithin(p.concentrationRed, 1, 0);
    s.area = positiveWithin(p.area, 1e-12, 1e6, d.area);
    s.temperature = positiveWithin(p.temperature, 1, 1e5, d.temperature);
    s.doubleLayer = nonNegativeWithin(p.doubleLayer, 1, 0);
    s.resistance = nonNegativeWithin(p.resistance, 1e15, 0);
    return s;
}

} // namespace redox::electrochem
