#include "common/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstring>
#include <iterator>
#include <string>

namespace redox {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// The same reading for UTF-16 text and for the bytes of a file: a number is
// plain ASCII, and no byte of a UTF-8 or Windows-1252 character other than
// an ASCII one is below 0x80, so both give the same value for the same line.
template <class Ch>
double strToFloat(const Ch *text, qsizetype size)
{
    auto at = [text](qsizetype k) { return unsigned(text[k]) & (sizeof(Ch) == 1 ? 0xFFu : 0xFFFFu); };
    auto digit = [&](qsizetype k) { return at(k) >= '0' && at(k) <= '9'; };
    qsizetype i = 0;
    while (i < size && (at(i) == ' ' || at(i) == '\t'))
        ++i;
    bool negative = false;
    if (i < size && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    const qsizetype start = i;

    // The decimal position of the leading non-zero digit, kept only to tell
    // an overflow from an underflow.
    long long leadPosition = 0;
    bool seenNonZero = false;
    qsizetype mantissaDigits = 0;
    // The digits as one integer while they fit, and how many of them follow
    // the point.
    std::uint64_t mantissa = 0;
    qsizetype fractionDigits = 0;
    while (i < size && digit(i)) {
        if (seenNonZero || at(i) != '0') {
            seenNonZero = true;
            ++leadPosition;
        }
        if (mantissaDigits < 19)
            mantissa = mantissa * 10 + (at(i) - '0');
        ++mantissaDigits;
        ++i;
    }
    if (i < size && at(i) == '.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        std::uint64_t withFraction = mantissa;
        qsizetype digitsWithFraction = mantissaDigits;
        while (j < size && digit(j)) {
            if (!seenNonZero) {
                if (at(j) == '0')
                    --leadPosition;
                else
                    seenNonZero = true;
            }
            if (digitsWithFraction < 19)
                withFraction = withFraction * 10 + (at(j) - '0');
            ++digitsWithFraction;
            ++fraction;
            ++j;
        }
        if (digitsWithFraction > 0) {
            i = j;
            mantissa = withFraction;
            mantissaDigits = digitsWithFraction;
            fractionDigits = fraction;
        }
    }
    if (mantissaDigits == 0)
        return 0.0;

    bool scaled = false;
    if (i < size && (at(i) == 'e' || at(i) == 'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < size && (at(j) == '+' || at(j) == '-')) {
            expNegative = at(j) == '-';
            ++j;
        }
        if (j < size && digit(j)) {
            long long exponent = 0;
            while (j < size && digit(j)) {
                if (exponent < 1'000'000'000)
                    exponent = exponent * 10 + (at(j) - '0');
                ++j;
            }
            leadPosition += expNegative ? -exponent : exponent;
            i = j;
            scaled = true;
        }
    }

    // Up to 15 digits are exact in a double, as is every power of ten up to
    // 10^22: one division of two exact values is correctly rounded, which is
    // the value from_chars gives for the same digits.
    static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!scaled && mantissaDigits <= 15 && fractionDigits < qsizetype(std::size(tens))) {
        const double value = double(mantissa) / tens[fractionDigits];
        return negative ? -value : value;
    }

    // Everything from start to i is plain ASCII number syntax; bytes are
    // converted where they stand, UTF-16 is narrowed first.
    const qsizetype length = i - start;
    const char *chars = nullptr;
    char small[64];
    std::string large;
    if constexpr (sizeof(Ch) == 1) {
        chars = reinterpret_cast<const char *>(text + start);
    } else {
        char *narrow = small;
        if (length > qsizetype(sizeof small)) {
            large.resize(std::size_t(length));
            narrow = large.data();
        }
        for (qsizetype k = 0; k < length; ++k)
            narrow[k] = char(at(start + k));
        chars = narrow;
    }

    double value = 0.0;
    const auto result = std::from_chars(chars, chars + length, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = leadPosition > 0 ? std::numeric_limits<double>::max() : 0.0;
    else if (result.ec != std::errc())
        value = 0.0;
    else if (!std::isfinite(value))
        value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

} // namespace

// The number is scanned by hand so that only plain decimal syntax counts
// ("inf", "nan" and hexadecimal floats are not numbers here), then converted
// by from_chars, which never looks at the locale. A value too large for a
// double is clamped to the largest finite one so that no infinity reaches the
// graph scaling or the converter codes; one too small becomes zero.
double StrToFloat(QStringView text)
{
    return strToFloat(text.utf16(), text.size());
}

double StrToFloat(std::string_view bytes)
{
    return strToFloat(bytes.data(), qsizetype(bytes.size()));
}

std::int32_t StrToIntPrefix(QStringView text)
{
    qsizetype i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing past the 32-bit range, so any
    // number of digits saturates instead of wrapping.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    while (i < text.size() && isDigit(text[i])) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > limit)
            value = limit;
        ++i;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(value); // -limit is exactly INT32_MIN
}

namespace {

// Whether the decimal expansion of a positive finite magnitude ends exactly
// one place after `decimals` (and so in a 5 there): magnitude = mantissa *
// 2^(exponent - 53) with an integral mantissa has as many fractional digits
// as it has fractional bits.
bool isExactHalf(double magnitude, int decimals)
{
    if (magnitude == 0.0)
        return false;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int trailingZeros = std::countr_zero(mantissa);
    const long long fractionalBits = 53LL - exponent - trailingZeros;
    return fractionalBits == decimals + 1LL;
}

// The digits of a finite magnitude rounded to `decimals` places, halves away
// from zero, written from `first`; returns the end. The room up to `last`
// must hold the integer digits, the decimals and one more.
// to_chars alone would round halves to even. An exact half has exactly one
// decimal more than asked for, so those digits are all exact and the last one
// is a 5: it is dropped and the rest rounded up by hand. Moving the value by
// one ulp instead would overshoot where an ulp is at least half a unit of the
// last printed decimal.
// n with a "." `decimals` places from its right, "0." and zeros in front
// when it has fewer digits than that.
char *scaledDigits(char *out, std::uint64_t n, int decimals)
{
    // The digits are written where they go and the decimals moved one place
    // right to make room for the point.
    char *end = std::to_chars(out, out + 24, n).ptr;
    const int length = int(end - out);
    if (decimals == 0)
        return end;
    if (length <= decimals) {
        const int zeros = decimals - length;
        std::memmove(out + 2 + zeros, out, std::size_t(length));
        out[0] = '0';
        out[1] = '.';
        std::memset(out + 2, '0', std::size_t(zeros));
        return out + 2 + decimals;
    }
    char *point = end - decimals;
    std::memmove(point + 1, point, std::size_t(decimals));
    *point = '.';
    return end + 1;
}

// Measured values have few digits and modest size: scaled by 10^decimals
// they stay far below 2^40, where the product is off the exact one by at
// most 2^-14. Unless the scaled value lies within 2^-10 of a half, rounding
// it is rounding the exact value; the rest (halves, huge or many-decimal
// values) takes the exact route through to_chars.
bool fastFixed(char *&out, double magnitude, int decimals)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    if (decimals >= int(std::size(powers)))
        return false;
    const double scaled = magnitude * powers[decimals];
    if (!(scaled < 0x1p40))
        return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= 0x1p-10)
        return false;
    out = scaledDigits(out, std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0), decimals);
    return true;
}

char *fixedDigits(char *first, char *last, double magnitude, int decimals)
{
    if (fastFixed(first, magnitude, decimals))
        return first;
    if (!isExactHalf(magnitude, decimals))
        return std::to_chars(first, last, magnitude, std::chars_format::fixed, decimals).ptr;
    // One place to the right, so that a carry out of the leading digit
    // ("9.5" -> "10") has room in front.
    char *digits = first + 1;
    char *end = std::to_chars(digits, last, magnitude, std::chars_format::fixed, decimals + 1).ptr;
    --end; // the final 5
    if (end[-1] == '.')
        --end;
    char *p = end;
    while (p > digits) {
        --p;
        if (*p == '.')
            continue;
        if (*p != '9') {
            ++*p;
            break;
        }
        *p = '0';
        if (p == digits) {
            *first = '1';
            return end;
        }
    }
    std::memmove(first, digits, std::size_t(end - digits));
    return end - 1;
}

// The largest double has 309 integer digits.
constexpr int integerRoom = 312;

} // namespace

// The digits are those of the exact binary value rounded to `decimals`
// places; an exact half is rounded away from zero (0.125 -> "0.13",
// 2.5 -> "3"), which is what the operator expects from a hand calculation.
QString FixedText(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");

    if (decimals < 0)
        decimals = 0;
    // Beyond this a double has no more non-zero decimals; the rest is padding.
    constexpr int maxExactDecimals = 1074;
    const int computed = decimals < maxExactDecimals ? decimals : maxExactDecimals;

    if (computed <= kFixedCharsMaxDecimals) {
        char small[kFixedCharsRoom];
        return QString::fromLatin1(small, FixedChars(small, value, decimals) - small);
    }

    // Room for the integer digits, the decimals and the one more an exact
    // half is printed with.
    std::string large(std::size_t(integerRoom + computed + 2), '\0');
    char *first = large.data();
    const auto length =
        qsizetype(fixedDigits(first, first + large.size(), std::fabs(value), computed) - first);

    QString out;
    out.reserve(length + 1 + (decimals - computed));
    if (value < 0)
        out.append(u'-');
    out.append(QLatin1StringView(first, length));
    if (decimals > computed)
        out.append(QString(decimals - computed, u'0'));
    return out;
}

char *FixedChars(char *out, double value, int decimals)
{
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return out + 3;
    }
    if (std::isinf(value)) {
        if (value < 0)
            *out++ = '-';
        std::memcpy(out, "inf", 3);
        return out + 3;
    }
    if (decimals < 0)
        decimals = 0;
    if (value < 0)
        *out++ = '-';
    return fixedDigits(out, out + kFixedCharsRoom - 1, std::fabs(value), decimals);
}

std::int64_t Round(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; every double below it converts safely.
    constexpr double twoTo63 = 9223372036854775808.0;
    if (value >= twoTo63)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -twoTo63)
        return std::numeric_limits<std::int64_t>::min();

    // Independent of the floating-point rounding mode someone may have set.
    const double whole = std::trunc(value);
    const double rest = value - whole;
    double rounded = whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        rounded = whole + 1.0;
    else if (rest < -0.5 || (rest == -0.5 && std::fmod(whole, 2.0) != 0.0))
        rounded = whole - 1.0;
    if (rounded >= twoTo63)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(rounded);
}

QString SignificantText(double value, int maxDecimals)
{
    if (!std::isfinite(value))
        return FixedText(value, 1);
    const double magnitude = std::fabs(value);
    // Digits before the point of a value of 1 or more; for a smaller one the
    // zeros after the point come before the first significant digit.
    const int leading = magnitude > 0 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    const int decimals = std::clamp(3 - leading, 1, std::max(1, maxDecimals));
    QString text = FixedText(value, decimals);
    const qsizetype point = text.indexOf(u'.');
    while (text.size() > point + 2 && text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString PeriodText(double seconds)
{
    return SignificantText(seconds * 1000) + QStringLiteral(" ms");
}

} // namespace redox
