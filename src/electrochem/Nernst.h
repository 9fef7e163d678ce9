#pragma once

#include "electrochem/RedoxParameters.h"

namespace redox::electrochem
{

// n F / (R T) in 1/V.
double NernstFactor(const RedoxParameters &p);

} // namespace redox::electrochem
