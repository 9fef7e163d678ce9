#pragma once

#include "electrochem/RedoxSettings.h"
#include "fit/CellFit.h"

namespace redox::fit
{

// The simulated cell's settings with the fitted values in place of the
// free ones (D red with D ox when the fit made them one), each written with
// six significant digits in the settings' unit; the rest as they were.
electrochem::RedoxSettings WithFittedValues(const electrochem::RedoxSettings &settings,
                                            const FitRequest &request, const FitResult &result);

} // namespace redox::fit
