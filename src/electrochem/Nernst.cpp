/*
 * Computes n F / (R T), which turns volts into dimensionless exponents.
 */
#include "electrochem/Nernst.h"

#include "electrochem/Constants.h"

namespace redox::electrochem
{

double NernstFactor(const RedoxParameters &p)
{
    return p.electrons * kFaraday / (kGasConstant * p.temperature);
}

} // namespace redox::electrochem
