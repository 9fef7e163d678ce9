/*
 * Turns the slope of peak current against the square root of sweep speed into a diffusion
 * coefficient, and a diffusion coefficient back into a peak current, both through the same factor
 * 0.4463 n F A C and the ratio n F / (R T).
 */
#include "study/RandlesSevcik.h"

#include "electrochem/Constants.h"

#include <cmath>
#include <limits>

namespace redox
{

double DiffusionFromSlope(double slope, const CellConstants &c)
{
    if (!(c.electrons > 0 && c.area > 0 && c.concentration > 0 && c.temperature > 0))
        return std::numeric_limits<double>::quiet_NaN();
    const double nf = c.electrons * electrochem::kFaraday;
    const double root = slope / (0.4463 * nf * c.area * c.concentration);
    // Squaring the root drops the slope's sign: D = (slope / (0.4463 n F A C))^2 R T / (n F).
    return root * root * electrochem::kGasConstant * c.temperature / nf;
}

double RandlesSevcikCurrent(double diffusion, double speed, const CellConstants &c)
{
    const double nf = c.electrons * electrochem::kFaraday;
    return 0.4463 * nf * c.area * c.concentration *
           std::sqrt(nf * diffusion * speed / (electrochem::kGasConstant * c.temperature));
}

} // namespace redox
