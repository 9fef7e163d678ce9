/*
 * Reads LPT3 address texts, decimal or "$" hexadecimal, in an unsigned form for typed input and a
 * signed form for stored settings. Checks them against the allowed address window and picks the
 * data address for each port choice, keeping the previous address or a default when the text
 * fails.
 */
#include "instrument/PortAddress.h"

namespace redox
{

namespace
{

// Returns 0..15, or -1 for any other character; parseMagnitude also rejects digits at or above the
// base, so letters fail in decimal.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Digits of a whole text from `pos` on, decimal or "$" hexadecimal, as an
// unsigned 32-bit value; nullopt when anything is left over or it overflows.
std::optional<std::uint32_t> parseMagnitude(QStringView text, qsizetype pos)
{
    int base = 10;
    if (pos < text.size() && text[pos] == u'$') {
        base = 16;
        ++pos;
    }
    if (pos >= text.size())
        return std::nullopt;
    // 64 bits, checked after each digit, so a value past 32 bits is caught before anything wraps.
    std::uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int d = hexDigit(text[pos]);
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * base + d;
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

qsizetype skipBlanks(QStringView text)
{
    qsizetype pos = 0;
    // Only spaces are skipped, and only in front; a trailing blank is left over and fails the
    // parse.
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    return pos;
}

constexpr std::uint32_t kLowestLpt3 = 4096;
// With 0xFFFD as the highest address, data+2 is at most 0xFFFF.
constexpr std::uint32_t kHighestLpt3 = 0xFFFD;
constexpr std::uint16_t kDefaultLpt3Address = 0xEC00;

} // namespace

std::optional<std::uint32_t> ParseLpt3Unsigned(QStringView text)
{
    return parseMagnitude(text, skipBlanks(text));
}

std::optional<std::int32_t> ParseLpt3Signed(QStringView text)
{
    qsizetype pos = skipBlanks(text);
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const bool hex = pos < text.size() && text[pos] == u'$';
    const auto magnitude = parseMagnitude(text, pos);
    if (!magnitude)
        return std::nullopt;
    // Decimal must fit the signed range; hexadecimal is a bit pattern.
    if (!hex && *magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu))
        return std::nullopt;
    // Negation modulo 2^32: "-$10" gives 0xFFFFFFF0, which is -16, and "$FFFFFFFF" alone gives -1.
    const std::uint32_t bits = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(bits);
}

std::optional<std::uint16_t> TypedLpt3Address(QStringView text)
{
    const auto value = ParseLpt3Unsigned(text);
    // "4095" and "$FFFE" are refused; "$EC00" gives 0xEC00.
    if (value && *value >= kLowestLpt3 && *value <= kHighestLpt3)
        return static_cast<std::uint16_t>(*value);
    return std::nullopt;
}

std::optional<std::uint16_t> StoredLpt3Address(QStringView text)
{
    // A stored negative number, or hex with the top bit set, comes out negative from the signed
    // parse and is refused.
    const auto value = ParseLpt3Signed(text);
    if (value && *value >= static_cast<std::int32_t>(kLowestLpt3) &&
        *value <= static_cast<std::int32_t>(kHighestLpt3))
        return static_cast<std::uint16_t>(*value);
    return std::nullopt;
}

std::uint16_t LptDataAddress(int choice, QStringView lpt3Text, std::uint16_t previous)
{
    switch (choice) {
    case Lpt1:
    // The simulator takes LPT1's address.
    case Simulator:
        return kLpt1Address;
    case Lpt2:
        return kLpt2Address;
    case Lpt3:
        return TypedLpt3Address(lpt3Text).value_or(previous);
    default:
        return previous;
    }
}

std::uint16_t StartupLptDataAddress(int choice, QStringView lpt3Text, std::uint16_t previous)
{
    if (choice != Lpt3)
        return LptDataAddress(choice, lpt3Text, previous);
    // At startup, unusable LPT3 text falls back to 0xEC00, not to `previous`.
    return StoredLpt3Address(lpt3Text).value_or(kDefaultLpt3Address);
}

} // namespace redox
