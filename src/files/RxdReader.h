#pragma once

#include "files/MeasurementReader.h"

namespace redox
{

// The program's own cyclic voltammetry data files (.rxd): text with at
// least one of the lines "[Setup]", "[Info]" and "[Data]", holding no more
// points than one run can measure.
MeasurementReader RxdReader();

} // namespace redox
