#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

namespace redox {

// Items of the port list of the instrument dialog, in list order.
enum PortChoice : int { Lpt1 = 0, Lpt2 = 1, Lpt3 = 2, Simulator = 3 };
inline constexpr int kPortChoiceCount = 4;

inline constexpr std::uint16_t kLpt1Address = 888;   // 0x378
inline constexpr std::uint16_t kLpt2Address = 632;   // 0x278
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

// Data-register address after the operator changed the port choice or the
// LPT3 text. An LPT3 text is taken only when it converts completely to an
// address from 4096 up to 0xFFFD (so the control register, data + 2, still
// lies in the 16-bit I/O space); otherwise, and for "no choice" (-1), the
// previous address stays. The simulator listens where LPT1 would be.
std::uint16_t LptDataAddress(int choice, QStringView lpt3Text, std::uint16_t previous);

// Data-register address when the stored choice is applied at start-up: LPT3
// takes the low 16 bits of the stored text without the 4096 limit (a
// hand-written "$3BC" is honoured). A stored text that does not convert
// falls back to the default LPT3 address.
std::uint16_t StartupLptDataAddress(int choice, QStringView lpt3Text, std::uint16_t previous);

} // namespace redox
