#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace redox {

// Reads a number the way the operator and the data files write it: "." as the
// decimal separator in every locale, leading blanks, optional sign, optional
// exponent. Empty text is 0. Text that is not a complete number reads as the
// value of its longest valid prefix ("12abc" is 12, "1e" is 1, "abc" is 0);
// nothing is ever reported.
double StrToFloat(QStringView text);

// Integer reading for counts typed by the operator ("Cycles"): the longest
// valid decimal prefix, 0 when there is none. Values beyond 32 bits saturate.
std::int32_t StrToIntPrefix(QStringView text);

// Fixed-point text: "-" for every negative value (also one that rounds to
// zero), no leading blanks, "." as separator, exactly `decimals` decimals, no
// "." when there are none, never an exponent, whatever the locale.
QString FixedText(double value, int decimals);

// Nearest integer, exact halves to the even neighbour.
std::int64_t Round(double value);

} // namespace redox
