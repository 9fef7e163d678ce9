#pragma once

#include "measurement/Experiment.h"
#include "printing/Report.h"

namespace redox
{

// The parameters a report prints, as the document holds them.
ReportParameters ReportParametersOf(const Experiment &experiment);

} // namespace redox
