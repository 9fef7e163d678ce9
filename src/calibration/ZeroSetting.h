#pragma once

#include <QString>
#include <optional>

namespace redox
{

// "Set zero": the count offset that makes the present reading zero. A
// reading r on a range with `countOffset` and `scale` (units per count) came
// from the code countOffset + r / scale, so that code becomes the new zero.
// Nothing when no finite offset follows (a zero scale, from a factor of 0,
// or an overflowing reading): the calibration keeps its zero rather than
// taking one that would read "nan" back from the file.
std::optional<double> ZeroedCountOffset(double countOffset, double reading, double scale);

// The zero text the calibration keeps for a count offset: 2048 - offset
// with 2 decimals ("-3.00" for 2051).
QString ZeroTextOf(double countOffset);

} // namespace redox
