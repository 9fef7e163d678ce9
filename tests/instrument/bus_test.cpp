/*
 * Tests Instrument's register bus over a RecordingPort, which logs every port write and read with
 * its address. The tests also cover turning the operator's LPT choice or LPT3 text into a data
 * address. A bus cycle writes bytes to the data address, each followed by control writes two
 * addresses above it; a read adds further control writes before it reads the data address.
 * LptDataAddress keeps the previous address when the text is rejected, while StartupLptDataAddress
 * falls back to a fixed default.
 */
#include "instrument/Instrument.h"
#include "instrument/PortAddress.h"

#include "support/RecordingPort.h"

#include <gtest/gtest.h>


namespace redox {
namespace {

using test::PortRead;
using test::PortWrite;
using test::RecordingPort;

TEST(RegisterBus, WriteCycleIsSixPortWritesInOrder)
{
    RecordingPort port(888);
    Instrument instrument(port, QString());
    instrument.setDataAddress(kLpt1Address);

    instrument.SetPort(150, 26);

    // The first byte goes to data address 888, after which control address 890 gets 4 and 12. The
    // second byte follows with 8 and 12. Any reordering fails the comparison.
    const std::vector<test::PortOp> expected = {
        PortWrite(888, 150), PortWrite(890, 4), PortWrite(890, 12),
        PortWrite(888, 26),  PortWrite(890, 8), PortWrite(890, 12),
    };
    EXPECT_EQ(port.ops, expected);
}

TEST(RegisterBus, ReadCycleTurnsDataLinesAndReturnsTheByte)
{
    RecordingPort port(632);
    port.answer(149, {0x5A});
    Instrument instrument(port, QString());
    instrument.setDataAddress(kLpt2Address);

    EXPECT_EQ(instrument.ReadPort(149), 0x5A);

    // After the register number and the same 4, 12 as a write, control at 634 gets 46 and 42. The
    // data address is then read, and control gets 12 again.
    const std::vector<test::PortOp> expected = {
        PortWrite(632, 149), PortWrite(634, 4),  PortWrite(634, 12), PortWrite(634, 46),
        PortWrite(634, 42),  PortRead(632, 0x5A), PortWrite(634, 12),
    };
    EXPECT_EQ(port.ops, expected);
}

TEST(RegisterBus, PortCanBeSwitchedBetweenCycles)
{
    RecordingPort first, second;
    Instrument instrument(first, QString());
    instrument.setDataAddress(kLpt1Address);
    instrument.SetPort(133, 0);
    instrument.setPort(second);
    instrument.SetPort(132, 0);

    // accesses() decodes each port's log into register writes, showing that each port saw only its
    // own cycle.
    EXPECT_EQ(first.accesses(), std::vector<test::BusAccess>{test::RegWrite(133, 0)});
    EXPECT_EQ(second.accesses(), std::vector<test::BusAccess>{test::RegWrite(132, 0)});
}

struct AddressCase {
    const char *name;
    int choice;
    const char16_t *text;
    std::uint16_t previous;
    std::uint16_t expected;
};

TEST(PortAddress, OperatorChoiceAndLpt3Text)
{
    // LPT3 text may be decimal or $-prefixed hex, with leading blanks but nothing trailing. It
    // must come to 4096 ... 65533, so the control address 65533 + 2 = 65535 still fits in 16 bits.
    const std::vector<AddressCase> cases = {
        {"LPT1", Lpt1, u"$EC00", 1234, 888},
        {"LPT2", Lpt2, u"$EC00", 1234, 632},
        {"simulator listens where LPT1 is", Simulator, u"$EC00", 1234, 888},
        {"no choice keeps address", -1, u"$EC00", 1234, 1234},
        {"hex EC00", Lpt3, u"$EC00", 888, 60416},
        {"lower-case hex", Lpt3, u"$ec00", 888, 60416},
        {"decimal 4096 taken", Lpt3, u"4096", 888, 4096},
        {"hex 1000 taken", Lpt3, u"$1000", 888, 4096},
        {"leading blanks allowed", Lpt3, u"  $1000", 888, 4096},
        {"decimal 1000 is below the limit", Lpt3, u"1000", 888, 888},
        {"4095 is below the limit", Lpt3, u"4095", 632, 632},
        {"not a number", Lpt3, u"port", 888, 888},
        {"empty text", Lpt3, u"", 888, 888},
        {"lone dollar while typing", Lpt3, u"$", 888, 888},
        {"trailing blank is not a whole number", Lpt3, u"$1000 ", 888, 888},
        {"trailing junk", Lpt3, u"4096x", 888, 888},
        {"sign is not an unsigned number", Lpt3, u"-5000", 888, 888},
        {"beyond 32 bits", Lpt3, u"99999999999", 888, 888},
        {"highest address whose control register fits", Lpt3, u"65533", 888, 65533},
        {"control register would wrap past 0xFFFF", Lpt3, u"$FFFE", 888, 888},
        {"low 16 bits would be address 0", Lpt3, u"$10000", 888, 888},
    };
    for (const AddressCase &c : cases) {
        EXPECT_EQ(LptDataAddress(c.choice, QStringView(c.text), c.previous), c.expected) << c.name;
    }
}

TEST(PortAddress, StoredLpt3TextAtStartUp)
{
    // At start-up a rejected text gives 60416, the $EC00 default. "-1" is rejected because it
    // would wrap the control address.
    const std::vector<AddressCase> cases = {
        {"hex EC00", Lpt3, u"$EC00", 0, 60416},
        {"4096 is the lowest", Lpt3, u"4096", 0, 4096},
        {"old motherboard port below 4096 falls back", Lpt3, u"$3BC", 0, 60416},
        {"decimal below 4096 falls back", Lpt3, u"1000", 0, 60416},
        {"negative would wrap the control register", Lpt3, u"-1", 0, 60416},
        {"$FFFF would wrap the control register", Lpt3, u"$FFFF", 0, 60416},
        {"highest address whose control register fits", Lpt3, u"$FFFD", 0, 0xFFFD},
        {"beyond 16 bits is not cut to its low bits", Lpt3, u"$1D000", 0, 60416},
        {"text that does not convert gives the default", Lpt3, u"lpt", 0, 60416},
        {"LPT1 ignores the text", Lpt1, u"lpt", 0, 888},
        {"LPT2", Lpt2, u"$EC00", 0, 632},
    };
    for (const AddressCase &c : cases) {
        EXPECT_EQ(StartupLptDataAddress(c.choice, QStringView(c.text), c.previous), c.expected)
            << c.name;
    }
}

TEST(PortAddress, ControlRegisterIsDataPlusTwoWithWrapAround)
{
    RecordingPort port;
    Instrument instrument(port, QString());
    instrument.setDataAddress(60416);
    // 0xFFFF + 2 overflows 16 bits and wraps around to 1.
    EXPECT_EQ(instrument.controlAddress(), 60418);
    instrument.setDataAddress(0xFFFF);
    EXPECT_EQ(instrument.controlAddress(), 1);
}

TEST(PortAddress, ParsesBothSignedAndUnsignedForms)
{
    // The signed parser reads $FFFFFFFF as two's complement -1. It rejects 2147483648, one past
    // the int32 maximum, and a doubled sign.
    EXPECT_EQ(ParseLpt3Unsigned(u"$FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(ParseLpt3Unsigned(u"$100000000"), std::nullopt);
    EXPECT_EQ(ParseLpt3Signed(u"$FFFFFFFF"), -1);
    EXPECT_EQ(ParseLpt3Signed(u"-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ParseLpt3Signed(u"2147483648"), std::nullopt);
    EXPECT_EQ(ParseLpt3Signed(u"+-1"), std::nullopt);
}

} // namespace
} // namespace redox
