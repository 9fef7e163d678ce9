#pragma once

#include "instrument/sim/SimModels.h"

#include <array>

namespace redox::sim
{

// The zero and gain error of one range of a simulated board, in the terms the
// calibration corrects: a converter reading of x shows as the code
// 2048 + zero + x / (weight * gain), and a D/A code c gives
// (c - 2048 - zero) * weight * gain volts. A calibration with the zero
// -zero and the factor gain therefore reads and sets exactly.
struct RangeError {
    double zero = 0.0;
    double gain = 1.0;
};

struct BoardErrors {
    std::array<RangeError, MaxCurrentRanges> current{};
    std::array<RangeError, PotentialRanges> potential{};
    std::array<RangeError, MeterRanges> meter{};
};

// The errors of the given model's boards, zeros of a few counts and gains
// within 2 %, as boards leave the factory; all zero and unit gains when
// `present` is false. The errors the calibration corrects arise in the
// potentiostat's analog stages (current amplifier, potential output, meter
// input), the converters and the timer being exact in comparison, so they
// are fixed per potentiostat board: models with the same potentiostat (the
// two PSXG-474 configurations) have the same errors, as they share one
// calibration file.
BoardErrors MakeBoardErrors(int model, bool present);

} // namespace redox::sim
