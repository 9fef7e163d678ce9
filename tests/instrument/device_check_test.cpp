/*
 * Checks DeviceTest, which reads each board's identifying register and the timer's count register
 * on the selected model, then records one verdict per board in a DeviceStatus. Register answers
 * are scripted on a RecordingPort. One test judges the verdicts for many answer sets; another pins
 * the exact sequence of bus accesses for each model; a third checks that no status exists before
 * the first run.
 */
#include "instrument/Instrument.h"

#include "support/RecordingPort.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace redox {
namespace {

using test::BusAccess;
using test::RecordingPort;
using test::RegRead;
using test::RegWrite;

// Boards scripted per register; the timer's count register 132 answers its
// reads in order (stopped, then running).
struct Boards {
    // Value the model's potentiostat register answers.
    std::uint8_t potentiostat;
    // Value the model's range register answers; it decides both the ADC verdict and the DAC
    // verdict.
    std::uint8_t converter;
    std::vector<std::uint8_t> timer;
};

struct Expect {
    bool potentiostat, adc, dac, timer;
};

TEST(DeviceTest, JudgesEachBoardByItsAnswer)
{
    struct Case {
        const char *name;
        int model;
        Boards boards;
        Expect expect;
    };
    // In this table, model 0 accepts 218 and 219 from the potentiostat but not 216. The converter
    // must answer 248 on models 0 to 2 and 240 on model 3. The timer passes only if it reads 0
    // after the reset and a nonzero value afterwards.
    const std::vector<Case> cases = {
        {"PSX-416 all answer", 0, {218, 248, {0, 3}}, {true, true, true, true}},
        {"PSX-416 other id", 0, {219, 248, {0, 1}}, {true, true, true, true}},
        {"timer never counts", 0, {219, 248, {0, 0}}, {true, true, true, false}},
        {"timer not cleared by reset", 0, {218, 248, {7, 9}}, {true, true, true, false}},
        {"PSX-416 answering as PSXG-417", 0, {216, 248, {0, 3}}, {false, true, true, true}},
        {"PSXG-417", 1, {217, 248, {0, 1}}, {true, true, true, true}},
        {"PSXG-417 wrong converter", 1, {216, 240, {0, 1}}, {true, false, false, true}},
        {"PSXG-474 on ADX-648a", 2, {74, 248, {0, 200}}, {true, true, true, true}},
        {"PSXG-474 on ADX-640", 3, {75, 240, {0, 1}}, {true, true, true, true}},
        {"ADX-640 model finds an ADX-648", 3, {75, 248, {0, 1}}, {true, false, false, true}},
        {"nothing connected (bus floats high)", 0, {255, 255, {255}}, {false, false, false, false}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // A fresh port and instrument for each case keep scripted answers and the previous status
        // from carrying over between rows.
        RecordingPort port;
        Instrument instrument(port, dir.path());
        instrument.setDataAddress(kLpt1Address);
        instrument.SelDeviceChange(c.model);
        const ModelInfo &m = instrument.modelInfo();
        // Registers are taken from ModelInfo, so the rows need not know each model's register
        // numbers.
        port.answer(m.potentiostatRegister, {c.boards.potentiostat});
        port.answer(m.rangeRegister(), {c.boards.converter});
        port.answer(132, c.boards.timer);

        const bool ok = instrument.DeviceTest();
        // Dereferencing is valid because DeviceTest has just stored a result.
        const DeviceStatus s = *instrument.lastDeviceTest();
        EXPECT_EQ(s.potentiostat, c.expect.potentiostat) << c.name;
        EXPECT_EQ(s.adc, c.expect.adc) << c.name;
        EXPECT_EQ(s.dac, c.expect.dac) << c.name;
        EXPECT_EQ(s.timer, c.expect.timer) << c.name;
        EXPECT_EQ(ok, c.expect.potentiostat && c.expect.adc && c.expect.dac && c.expect.timer)
            << c.name;
    }
}

TEST(DeviceTest, BusSequenceLeavesTimerRunning)
{
    struct Case {
        int model;
        std::uint8_t potentiostat;
        std::uint8_t id;
    };
    // Per model, the potentiostat register and the register read twice for the converter check.
    // Models 2 and 3 share 174, and model 3 reads 142 where the others read 150.
    for (const Case &c : std::vector<Case>{{0, 118, 150}, {1, 116, 150}, {2, 174, 150}, {3, 174, 142}}) {
        QTemporaryDir dir;
        RecordingPort port;
        Instrument instrument(port, dir.path());
        instrument.setDataAddress(kLpt1Address);
        instrument.SelDeviceChange(c.model);
        port.answer(132, {0, 1});
        // Drops the accesses made while selecting the model, so the comparison covers DeviceTest
        // alone.
        port.clear();
        instrument.DeviceTest();

        // The expected order is stop (132), reset (134), then a read that should give 0. Next come
        // ten writes to 133, the register TimerStart writes, and a final read that should have
        // moved. The timer is thus left started.
        std::vector<BusAccess> expected = {RegRead(c.potentiostat, 0), RegRead(c.id, 0),
                                           RegRead(c.id, 0), RegWrite(132, 0), RegWrite(134, 0),
                                           RegRead(132, 0)};
        for (int i = 0; i < 10; ++i)
            expected.push_back(RegWrite(133, 0));
        expected.push_back(RegRead(132, 1));
        EXPECT_EQ(port.accesses(), expected) << "model " << c.model;
    }
}

// lastDeviceTest stays empty until DeviceTest has run once.
TEST(DeviceTest, NoResultBeforeTheFirstTest)
{
    QTemporaryDir dir;
    RecordingPort port;
    Instrument instrument(port, dir.path());
    EXPECT_FALSE(instrument.lastDeviceTest().has_value());
}

} // namespace
} // namespace redox
