/*
 * Computes the reversible linear-sweep peak current, taking n F / (R T) from NernstFactor.
 */
#include "electrochem/RandlesSevcik.h"

#include "electrochem/Constants.h"
#include "electrochem/Nernst.h"

#include <cmath>

namespace redox::electrochem
{

double RandlesSevcikPeak(const RedoxParameters &p, double concentration, double diffusion,
                         double sweepSpeed)
{
    // A zero, negative or NaN input fails its test and gives no peak instead of a NaN square root.
    if (!(concentration > 0) || !(diffusion > 0) || !(sweepSpeed > 0))
        return 0;
    return 0.4463 * p.electrons * kFaraday * p.area * concentration *
           std::sqrt(NernstFactor(p) * sweepSpeed * diffusion);
}

} // namespace redox::electrochem
