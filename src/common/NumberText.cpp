#include "common/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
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
    while (i < size && digit(i)) {
        if (seenNonZero || at(i) != '0') {
            seenNonZero = true;
            ++leadPosition;
        }
        ++mantissaDigits;
        ++i;
    }
    if (i < size && at(i) == '.') {
        qsizetype j = i + 1;
        while (j < size && digit(j)) {
            if (!seenNonZero) {
                if (at(j) == '0')
                    --leadPosition;
                else
                    seenNonZero = true;
            }
            ++mantissaDigits;
            ++j;
        }
        if (mantissaDigits > 0)
            i = j;
    }
    if (mantissaDigits == 0)
        return 0.0;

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
        }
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

// Adds one unit in the last place of a decimal text of digits and at most
// one ".", carrying to the left; "9.99" becomes "10.00".
void incrementDecimalText(std::string &digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

// The digits are those of the exact binary value rounded to `decimals`
// places; an exact half is rounded away from zero (0.125 -> "0.13",
// 2.5 -> "3"), which is what the operator expects from a hand calculation.
// to_chars alone would round such halves to even. An exact half has exactly
// one decimal more than asked for, so those digits are all exact and the
// last one is a 5: it is dropped and the rest rounded up by hand. Moving the
// value by one ulp instead would overshoot where an ulp is at least half a
// unit of the last printed decimal.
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

    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    bool exactHalf = false;
    if (magnitude != 0.0) {
        // magnitude = mantissa * 2^(exponent - 53) with an integral mantissa;
        // its decimal expansion has as many fractional digits as it has
        // fractional bits, and ends in 5 when that count is positive. So an
        // exact half at the rounding position means exactly decimals+1 bits.
        int exponent = 0;
        const double fraction = std::frexp(magnitude, &exponent);
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int trailingZeros = std::countr_zero(mantissa);
        const long long fractionalBits = 53LL - exponent - trailingZeros;
        exactHalf = fractionalBits == computed + 1LL;
    }
    const int printed = exactHalf ? computed + 1 : computed;

    // The largest double has 309 integer digits.
    constexpr int integerRoom = 312;
    constexpr int smallDecimals = 40;
    char small[integerRoom + smallDecimals];
    std::string large;
    char *first = small;
    char *last = small + sizeof small;
    if (printed > smallDecimals) {
        large.resize(std::size_t(integerRoom + printed));
        first = large.data();
        last = first + large.size();
    }
    const auto result = std::to_chars(first, last, magnitude, std::chars_format::fixed, printed);
    auto length = qsizetype(result.ptr - first);

    std::string rounded;
    if (exactHalf) {
        rounded.assign(first, std::size_t(length - 1)); // drops the final 5
        if (!rounded.empty() && rounded.back() == '.')
            rounded.pop_back();
        incrementDecimalText(rounded);
        first = rounded.data();
        length = qsizetype(rounded.size());
    }

    QString out;
    out.reserve(length + 1 + (decimals - computed));
    if (negative)
        out.append(u'-');
    out.append(QLatin1StringView(first, length));
    if (decimals > computed)
        out.append(QString(decimals - computed, u'0'));
    return out;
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

} // namespace redox
