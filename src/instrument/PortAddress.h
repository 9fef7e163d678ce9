#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

namespace redox
{

// Items of the port list of the instrument dialog, in list order.
enum PortChoice : int { Lpt1 = 0, Lpt2 = 1, Lpt3 = 2, Simulator = 3 };
inline constexpr int kPortChoiceCount = 4;

inline constexpr std::uint16_t kLpt1Address = 888; // 0x378
inline constexpr std::uint16_t kLpt2Address = 632; // 0x278
inline constexpr char16_t kDefaultLpt3Text[] = u"$EC00";

// The status register (data + 1) is never used; the control register is
// data + 2.
inline std::uint16_t ControlAddress(std::uint16_t dataAddress)
{
    return static_cast<std::uint16_t>(dataAddress + 2);
}

// The LPT3 address text as the operator types it: leading blanks, then
// decimal digits or "$" and hexadecimal digits, nothing after them; the value
// must fit 32 bits unsigned. Anything else does not convert.
std::optional<std::uint32_t> ParseLpt3Unsigned(QStringView text);
// The stored text at start-up: the same, with an optional sign, as a signed
// 32-bit value (hexadecimal wraps as a 32-bit pattern: "$FFFFFFFF" is -1).
std::optional<std::int32_t> ParseLpt3Signed(QStringView text);

// The LPT3 address the operator typed: taken only when the text converts
// completely to an address from 4096 up to 0xFFFD (so the control register,
// data + 2, still lies in the 16-bit I/O space); nullopt otherwise.
std::optional<std::uint16_t> TypedLpt3Address(QStringView text);
// The stored LPT3 text at start-up, held to the same range as a typed one:
// a hand-edited "$3BC", "-1" or "$FFFF" would put the control register on
// some other device's address.
std::optional<std::uint16_t> StoredLpt3Address(QStringView text);

// Data-register address after the operator changed the port choice or the
// LPT3 text. An LPT3 text that is no TypedLpt3Address, and "no choice" (-1),
// keep the previous address. The simulator listens where LPT1 would be.
std::uint16_t LptDataAddress(int choice, QStringView lpt3Text, std::uint16_t previous);

// Data-register address when the stored choice is applied at start-up: a
// stored LPT3 text that is no StoredLpt3Address falls back to the default
// LPT3 address, as other stored values outside their range fall back to
// their defaults.
std::uint16_t StartupLptDataAddress(int choice, QStringView lpt3Text, std::uint16_t previous);

} // namespace redox
