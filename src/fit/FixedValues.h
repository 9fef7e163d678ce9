#pragma once

#include "electrochem/RedoxSettings.h"
#include "fit/FitParameters.h"

#include <QString>
#include <vector>

namespace redox::fit
{

// Why the simulated cell's settings cannot serve a fit that frees `free`,
// naming the first value that no cell can have or that the cell model would
// replace (not a number, Area=0, Temperature=-300, Area=1e300): the fit
// would otherwise quietly describe another cell than the one the settings
// give. Empty when every value that is not fitted can stand. The free
// values are the fit's own start values and are checked by it.
QString FixedValuesProblem(const electrochem::RedoxSettings &cell,
                           const std::vector<FitParameter> &free);

} // namespace redox::fit
