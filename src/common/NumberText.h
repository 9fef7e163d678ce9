#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <string_view>

namespace redox {

// Reads a number the way the operator and the data files write it: "." as the
// decimal separator in every locale, leading blanks, optional sign, optional
// exponent. Empty text is 0. Text that is not a complete number reads as the
// value of its longest valid prefix ("12abc" is 12, "1e" is 1, "abc" is 0);
// nothing is ever reported. "inf" and "nan" are not numbers (0); a value
// beyond the double range reads as the largest finite double with its sign,
// one too small for it as 0, so the result is always finite.
double StrToFloat(QStringView text);
// The same for the bytes of a UTF-8 or Windows-1252 line.
double StrToFloat(std::string_view bytes);

// Integer reading for counts typed by the operator ("Cycles"): the longest
// valid decimal prefix, 0 when there is none. Values beyond 32 bits saturate.
std::int32_t StrToIntPrefix(QStringView text);

// Fixed-point text: "-" for every negative value (also one that rounds to
// zero), no leading blanks, "." as separator, exactly `decimals` decimals, no
// "." when there are none, never an exponent, whatever the locale. The exact
// binary value is rounded, halves away from zero (0.125 -> "0.13").
// Infinities and NaN give "inf", "-inf" and "nan".
QString FixedText(double value, int decimals);

// A duration or similar measure that may be small: at least one decimal and
// enough more for three significant digits, but at most `maxDecimals`, with
// the decimals beyond the first dropped when they are zeros: 10.0, 333.3,
// 1.25, 0.05, 0.0125; 0 (or what rounds to it) is "0.0". The value is given
// in the unit it is shown in, e.g. milliseconds.
QString SignificantText(double value, int maxDecimals = 4);
// A measurement period (or a time of its size) given in seconds, the way
// every window and message shows it: "10.0 ms", "0.05 ms".
QString PeriodText(double seconds);

// FixedText as ASCII bytes, for writing many numbers straight into a file:
// writes to `out`, which has room for kFixedCharsRoom bytes, and returns the
// end. Only for decimals up to kFixedCharsMaxDecimals.
inline constexpr int kFixedCharsMaxDecimals = 40;
inline constexpr int kFixedCharsRoom = 312 + kFixedCharsMaxDecimals + 4;
char *FixedChars(char *out, double value, int decimals);

// Nearest integer, exact halves to the even neighbour. Values beyond the
// 64-bit range saturate; NaN gives 0.
std::int64_t Round(double value);

} // namespace redox
