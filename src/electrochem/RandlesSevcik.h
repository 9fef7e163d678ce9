#pragma once

#include "electrochem/RedoxParameters.h"

namespace redox::electrochem
{

// Peak current (A, magnitude) of a reversible couple in a linear sweep at
// `sweepSpeed` V/s when the form with `concentration` (mol/cm3) and
// `diffusion` (cm2/s) is consumed: 0.4463 n F A C sqrt(n F v D / (R T)).
double RandlesSevcikPeak(const RedoxParameters &p, double concentration, double diffusion,
                         double sweepSpeed);

} // namespace redox::electrochem
