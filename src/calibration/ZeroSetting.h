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

// Zeros beyond these (counts) are refused: twice the span the windows
// label as expected, and far more than any converter's offset. A reading
// that gives such a zero is not of a zero input: a range not yet settled,
// a connected cell, or no instrument at all.
inline constexpr double kCurrentZeroLimit = 100;
inline constexpr double kMeterZeroLimit = 200;

// The zero (counts, 2048 - offset) a count offset stands for.
double ZeroOf(double countOffset);
// Whether the zero of `countOffset` lies within +-limit.
bool ZeroWithin(double countOffset, double limit);
// The message that refuses a zero outside +-limit.
QString ZeroRefusedText(double countOffset, double limit);

// The zero text the calibration keeps for a count offset: 2048 - offset
// with 2 decimals ("-3.00" for 2051).
QString ZeroTextOf(double countOffset);

} // namespace redox
