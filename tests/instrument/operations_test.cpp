/*
 * Checks the measuring operations of Instrument against the bus traffic they cause on a
 * RecordingPort. Covered are choosing current and potential ranges, switching the potentiostat and
 * the potential meter on and off, and turning a potential into a 12-bit DAC code. Also covered are
 * reading current and potential from the ADC through calibration offsets and scales, and reading
 * the 32-bit timer. Calibration texts become numbers through SetCalibration but reach the offsets
 * and scales only at the next On call, so tests calibrate before switching on. Recorded accesses
 * are cleared after each setup step, so expectations list only the operation under test.
 */
#include "instrument/Instrument.h"

#include "support/RecordingPort.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <limits>

namespace redox {
namespace {

using test::BusAccess;
using test::RecordingPort;
using test::RegRead;
using test::RegWrite;
using Accesses = std::vector<BusAccess>;

// An instrument on LPT1 with default calibration (no files in its folder).
class Operations : public ::testing::Test
{
protected:
    // Sets the address first, then the model, then clears, so SelDeviceChange's own traffic never
    // shows in a test's expectations.
    void select(int model)
    {
        instrument.setDataAddress(kLpt1Address);
        instrument.SelDeviceChange(model);
        port.clear();
    }
    // Writes both texts and converts them; the converted values take effect only at the next On
    // call.
    void setCalibration(CalibrationGroup group, int index, const char *zero, const char *factor)
    {
        CalibrationEntry &e = instrument.calibration().entry(group, index);
        e.zeroText = QString::fromLatin1(zero);
        e.factorText = QString::fromLatin1(factor);
        instrument.SetCalibration();
    }

    QTemporaryDir dir;
    RecordingPort port;
    Instrument instrument{port, dir.path()};
};

TEST_F(Operations, RangeChoiceStepsFromMostSensitiveWhileSpanExceedsLimit)
{
    struct Case {
        int model;
        double currentSpan;
        int currentRange;
    };
    // PotentiostatOn takes electrodes, current span, potential span and first potential. The range
    // search starts at the most sensitive range and moves coarser while the span's magnitude
    // exceeds the range limit. On model 0, 2e-7 stays on range 7 but 2.0000001e-7 moves to 6. A
    // span of 0 stays at 7, a negative span behaves like its magnitude, and 5 exceeds every limit
    // and ends on range 0.
    const std::vector<Case> cases = {
        {0, 0.15, 1}, {0, 2e-7, 7}, {0, 5, 0}, {0, 0, 7}, {0, -0.15, 1}, {0, 2.0000001e-7, 6},
        {1, 2e-3, 0}, {1, 1e-4, 1}, {1, 1e-10, 6}, {2, 3e-9, 5}, {3, 1, 0},
    };
    for (const Case &c : cases) {
        select(c.model);
        instrument.PotentiostatOn(2, c.currentSpan, 1, 0);
        EXPECT_EQ(instrument.currentRange(), c.currentRange)
            << "model " << c.model << " span " << c.currentSpan;
    }

    struct PotentialCase {
        double span;
        int range;
        std::uint8_t rangeValue;
    };
    // Potential spans pick their range the same way. The first access of PotentiostatOn writes the
    // range value to register 150; in these rows that value grows by 8 per range step.
    const std::vector<PotentialCase> potentials = {
        {1.0, 1, 10}, {2.5, 0, 2}, {0.1, 3, 26}, {0.2, 3, 26}, {0.5, 2, 18}, {-1.0, 1, 10}, {9, 0, 2}};
    for (const PotentialCase &c : potentials) {
        select(0);
        instrument.PotentiostatOn(2, 1, c.span, 0);
        EXPECT_EQ(instrument.potentialRange(), c.range) << c.span;
        EXPECT_EQ(port.accesses().front(), RegWrite(150, c.rangeValue)) << c.span;
    }
}

TEST_F(Operations, PotentiostatOnAndOffOnEveryModel)
{
    struct Case {
        int model;
        int electrodes;
        double currentSpan;
        Accesses on;
        BusAccess off;
    };
    // Potential span 1 V (range 1, 1 mV per count), first potential 0.5 V:
    // code 2548 = 9 * 256 + 244.
    const std::vector<Case> cases = {
        {0, 3, 1.5e-3,
         {RegWrite(150, 10), RegWrite(148, 9), RegWrite(149, 244), RegWrite(118, 103)},
         RegWrite(118, 104)},
        {0, 2, 0.15,
         {RegWrite(150, 10), RegWrite(148, 9), RegWrite(149, 244), RegWrite(118, 43)},
         RegWrite(118, 40)},
        {1, 2, 1e-4,
         {RegWrite(150, 10), RegWrite(148, 9), RegWrite(149, 244), RegWrite(116, 33)},
         RegWrite(116, 32)},
        {1, 3, 1e-9,
         {RegWrite(150, 10), RegWrite(148, 9), RegWrite(149, 244), RegWrite(116, 199)},
         RegWrite(116, 192)},
        {2, 4, 2e-3,
         {RegWrite(150, 10), RegWrite(148, 9), RegWrite(149, 244), RegWrite(174, 7)},
         RegWrite(174, 0)},
        {2, 3, 2e-5,
         {RegWrite(150, 10), RegWrite(148, 9), RegWrite(149, 244), RegWrite(174, 69)},
         RegWrite(174, 64)},
        {3, 2, 2e-7,
         {RegWrite(142, 10), RegWrite(140, 9), RegWrite(141, 244), RegWrite(174, 129)},
         RegWrite(174, 128)},
    };
    // Every On writes, in order, the range value, the DAC high byte, the DAC low byte and the
    // control register. Model 3 uses 142, 140 and 141 instead of 150, 148 and 149, and models 2
    // and 3 share control register 174. A first potential of 0.5 V is 500 counts above the 0 V
    // code 2048, giving 2548. Off writes a single value to the control register.
    for (const Case &c : cases) {
        select(c.model);
        instrument.PotentiostatOn(c.electrodes, c.currentSpan, 1.0, 0.5);
        EXPECT_EQ(port.accesses(), c.on) << "model " << c.model;
        port.clear();
        instrument.PotentiostatOff();
        EXPECT_EQ(port.accesses(), Accesses{c.off}) << "model " << c.model;
    }
}

TEST_F(Operations, OffBeforeAnyOnUsesRangeZero)
{
    const std::vector<std::pair<int, BusAccess>> cases = {
        {0, RegWrite(118, 8)}, {1, RegWrite(116, 0)}, {3, RegWrite(174, 0)}};
    // Each case builds its own instrument on a fresh port, so no earlier On has set a range. Off
    // then writes the control value for range 0.
    for (const auto &[model, off] : cases) {
        RecordingPort fresh;
        Instrument unused(fresh, dir.path());
        unused.setDataAddress(kLpt1Address);
        unused.SelDeviceChange(model);
        unused.PotentiostatOff();
        EXPECT_EQ(fresh.accesses(), Accesses{off}) << model;
    }
}

TEST_F(Operations, ElectrodeSystemTheModelLacksUsesNearestItHas)
{
    struct Case {
        int model;
        int electrodes;
        std::uint8_t code;
    };
    // A spin edit left at 4 from a PSXG-474 must not send a 2-electrode code
    // or garbage to the older potentiostats.
    const std::vector<Case> cases = {
        {0, 4, 7}, {1, 4, 7}, {0, 1, 11}, {2, 5, 7}, {3, 0, 1}};
    // electrodeCode maps an electrode count to the code the model sends. Counts the model lacks,
    // whether above or below its range, map to a code it has.
    for (const Case &c : cases) {
        select(c.model);
        EXPECT_EQ(instrument.electrodeCode(c.electrodes), c.code)
            << "model " << c.model << " electrodes " << c.electrodes;
    }
}

TEST_F(Operations, SetPotentialCodesClampAndRoundHalfToEven)
{
    struct Case {
        const char *name;
        const char *zero;
        const char *factor;
        double potential;
        std::uint8_t high;
        std::uint8_t low;
    };
    // On range 1 with factor 1, the code is 2048 minus the zero text plus 1000 counts per volt. It
    // is rounded half to even, clamped to 0..4095 and sent high byte first. Example: zero -1.5 at
    // 0 V gives 2049.5, rounded to 2050 = 8 * 256 + 2. A zero factor sends the 0 V code, NaN sends
    // 0, and infinity clamps to 4095.
    const std::vector<Case> cases = {
        {"0.5 V", "0", "1", 0.5, 9, 244},            // 2548
        {"0 V", "0", "1", 0, 8, 0},                   // 2048
        {"3 V clamps high", "0", "1", 3, 15, 255},    // 4095
        {"-3 V clamps low", "0", "1", -3, 0, 0},      // 0
        {"half rounds down to even", "-0.5", "1", 0, 8, 0},   // 2048.5 -> 2048
        {"half rounds up to even", "0.5", "1", 0, 8, 0},      // 2047.5 -> 2048
        {"odd half", "-1.5", "1", 0, 8, 2},                   // 2049.5 -> 2050
        {"zero factor applies 0 V code", "-10", "0", 0.7, 8, 10},  // 2058
        {"NaN gives code 0", "0", "1", std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {"infinity clamps", "0", "1", std::numeric_limits<double>::infinity(), 15, 255},
    };
    for (const Case &c : cases) {
        select(0);
        // Range 1 is the range the PotentiostatOn below picks for a 1 V span. Its calibration is
        // set before that On, which applies it.
        setCalibration(CalibrationGroup::Potential, 1, c.zero, c.factor);
        instrument.PotentiostatOn(2, 1, 1.0, 0);
        // Drops the On writes so that only the two DAC bytes are compared.
        port.clear();
        instrument.PotentiostatSetPotential(c.potential);
        EXPECT_EQ(port.accesses(), (Accesses{RegWrite(148, c.high), RegWrite(149, c.low)}))
            << c.name;
    }
}

TEST_F(Operations, CalibrationReachesOffsetsAndScalesAtNextOn)
{
    select(0);
    setCalibration(CalibrationGroup::Current, 3, "-12.5", "1.02");
    setCalibration(CalibrationGroup::Potential, 2, "4", "0.5");
    // Span 1.5e-3 selects current range 3, at 1e-6 A per count; span 0.5 selects potential range
    // 2. Offsets are 2048 minus the zero text: 2048 + 12.5 and 2048 - 4 = 2044. Scales are the
    // range step times the factor: 1e-6 * 1.02 for current, and 0.000125 = 0.00025 * 0.5 for
    // potential.
    instrument.PotentiostatOn(3, 1.5e-3, 0.5, 0);
    EXPECT_DOUBLE_EQ(instrument.currentCountOffset(), 2048 + 12.5);
    EXPECT_DOUBLE_EQ(instrument.currentScale(), 1.02e-6);
    EXPECT_DOUBLE_EQ(instrument.potentialCountOffset(), 2044);
    EXPECT_DOUBLE_EQ(instrument.potentialScale(), 0.000125);

    setCalibration(CalibrationGroup::Current, 3, "0", "1");
    EXPECT_DOUBLE_EQ(instrument.currentScale(), 1.02e-6) << "only the next On applies it";
}

TEST_F(Operations, CurrentReadingPerModel)
{
    struct Case {
        int model;
        Accesses bus;
        double amperes;
    };
    // raw 2000 = status 7, low byte 208, on current range 3 (1 uA, 1e-9 A
    // per count on table B; 1 mA, 1e-6 A per count on table A).
    const std::vector<Case> cases = {
        {0, {RegWrite(151, 0), RegRead(149, 7), RegRead(148, 208)}, -4.8e-5},
        {1, {RegWrite(151, 0), RegRead(149, 7), RegRead(148, 208)}, +4.8e-8},
        {2, {RegWrite(151, 0), RegRead(149, 7), RegRead(148, 208)}, -4.8e-8},
        {3, {RegRead(141, 7), RegRead(140, 208)}, -4.8e-8},
    };
    for (const Case &c : cases) {
        select(c.model);
        // Model 0 counts on the table the comment calls A, so it needs a span 1000 times larger to
        // land on range 3.
        const double span = c.model == 0 ? 1.5e-3 : 1.5e-6;
        instrument.PotentiostatOn(2, span, 1, 0);
        ASSERT_EQ(instrument.currentRange(), 3);
        // The status answer 7 is below 16, so the first poll already reports ready. It also serves
        // as the value's high byte: 7 * 256 + 208 = 2000, which is 48 counts below 2048. That
        // gives -48 * 1e-6 A on model 0 and -48 * 1e-9 A on models 2 and 3, while model 1 reads
        // the opposite sign. Models 0 to 2 first write 0 to register 151; model 3 has no such
        // write.
        const std::uint8_t status = instrument.modelInfo().adcStatusRegister();
        port.answer(status, {7});
        port.answer(instrument.modelInfo().adcLowRegister(), {208});
        port.clear();
        EXPECT_DOUBLE_EQ(instrument.PotentiostatGetCurrent(), c.amperes) << "model " << c.model;
        EXPECT_EQ(port.accesses(), c.bus) << "model " << c.model;
    }
}

TEST_F(Operations, ModelOneReadsTheMirroredSign)
{
    // The same raw value reads -4.8e-5 A on the PSX-416 and +4.8e-5 A on the
    // PSXG-417 (whose 1 mA range is index 0).
    select(1);
    // A span of 2e-3 falls on model 1's range 0.
    instrument.PotentiostatOn(2, 2e-3, 1, 0);
    port.answer(149, {7});
    port.answer(148, {208});
    EXPECT_DOUBLE_EQ(instrument.PotentiostatGetCurrent(), 4.8e-5);
}

TEST_F(Operations, StatusPollingStopsWhenReadyOrAfterHundredReads)
{
    struct Case {
        const char *name;
        std::vector<std::uint8_t> status;
        int statusReads;
        int raw;
    };
    // Status is read until it reports ready, at most 100 times; in these rows, 16 and above mean
    // busy and 15 and below mean ready. The last status read becomes the high byte, so a board
    // that is never ready gives 0x95 * 256 + 100. One scripted answer serves all 100 reads.
    const std::vector<Case> cases = {
        {"ready at once", {5}, 1, 5 * 256 + 100},
        {"busy twice", {0x85, 0x15, 5}, 3, 5 * 256 + 100},
        {"16 is still busy", {16, 15}, 2, 15 * 256 + 100},
        {"never ready: last busy status enters the value", {0x95}, 100, 0x95 * 256 + 100},
    };
    for (const Case &c : cases) {
        select(0);
        instrument.PotentiostatOn(2, 2, 5, 0);   // range 0: 1 mA per count, offset 2048
        port.answer(149, c.status);
        port.answer(148, {100});
        port.clear();
        const double amperes = instrument.PotentiostatGetCurrent();
        EXPECT_DOUBLE_EQ(amperes, (c.raw - 2048) * 1e-3) << c.name;
        const Accesses bus = port.accesses();
        // Counts only reads of the status register, leaving out the start write and the low-byte
        // read.
        const auto statusReads = std::count_if(bus.begin(), bus.end(), [](const BusAccess &a) {
            return a.kind == BusAccess::Read && a.reg == 149;
        });
        EXPECT_EQ(statusReads, c.statusReads) << c.name;
        // The low byte is read once, after polling has ended.
        EXPECT_EQ(bus.back(), RegRead(148, 100)) << c.name;
    }
}

TEST_F(Operations, PotentialMeterModePerModel)
{
    struct Case {
        int model;
        double span;
        Accesses on;
        int range;
        const char *text;
        double voltsPerCount;
    };
    // PotentiometerOn writes the meter range value to the range register (142 on model 3), then
    // writes the control register. The span picks the range as for the potentiostat, with a
    // negative span taken by its magnitude.
    const std::vector<Case> cases = {
        {0, 5, {RegWrite(150, 1), RegWrite(118, 19)}, 0, "5 V", 0.00244},
        {0, 0.15, {RegWrite(150, 7), RegWrite(118, 19)}, 3, "200 mV", 0.0000976},
        {1, 0.3, {RegWrite(150, 4), RegWrite(116, 93)}, 2, "500 mV", 0.00025},
        {2, 2, {RegWrite(150, 2), RegWrite(174, 93)}, 1, "2 V", 0.001},
        {3, -0.2, {RegWrite(142, 6), RegWrite(174, 93)}, 3, "200 mV", 0.0001},
    };
    for (const Case &c : cases) {
        select(c.model);
        instrument.PotentiometerOn(c.span);
        EXPECT_EQ(port.accesses(), c.on) << "model " << c.model;
        EXPECT_EQ(instrument.meterRange(), c.range);
        EXPECT_EQ(instrument.meterRangeText(), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(instrument.meterScale(), c.voltsPerCount);
    }
}

TEST_F(Operations, PotentialMeterReadingUsesMeterCalibration)
{
    select(1);
    // Meter range 2 is the 500 mV range that span 0.3 selects. Calibrating before PotentiometerOn
    // is what lets the calibration take effect.
    setCalibration(CalibrationGroup::Meter, 2, "-20", "1.1");
    instrument.PotentiometerOn(0.3);
    port.answer(149, {0x0A});
    port.answer(148, {0x00});   // raw 2560
    port.clear();
    // Raw 0x0A00 = 2560 and the offset is 2048 minus the zero -20 = 2068. The result is therefore
    // 492 counts * 0.00025 V * 1.1 = 0.1353 V.
    EXPECT_DOUBLE_EQ(instrument.PotentiometerGetPotential(), (2560 - 2068) * 0.00025 * 1.1);
    // As with the current reading on models 0 to 2, the reading begins by writing 0 to register
    // 151.
    EXPECT_EQ(port.accesses().front(), RegWrite(151, 0));

    // Meter and potentiostat share the control register: off goes to it.
    port.clear();
    instrument.PotentiometerOff();
    EXPECT_EQ(port.accesses(), Accesses{RegWrite(116, 0)});
}

TEST_F(Operations, TimerCommandsAndTime)
{
    select(0);
    instrument.TimerStop();
    instrument.TimerReset();
    instrument.TimerStart();
    // Stop, reset and start each write 0 to their own register: 132, 134 and 133 respectively.
    EXPECT_EQ(port.accesses(), (Accesses{RegWrite(132, 0), RegWrite(134, 0), RegWrite(133, 0)}));

    struct Case {
        std::uint8_t b[4];
        double seconds;
    };
    // The four bytes form a little-endian unsigned count of 1e-5 s ticks. For example, 64 + 13 *
    // 256 + 3 * 65536 = 200000 counts = 2.0 s. The all-ones row and the set-top-bit row show the
    // count is never read as signed.
    const std::vector<Case> cases = {
        {{64, 13, 3, 0}, 2.0},
        {{0, 0, 0, 0}, 0.0},
        {{255, 255, 255, 255}, 4294967295.0 * 0.00001},
        {{0, 0, 0, 128}, 2147483648.0 * 0.00001},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 4; ++i)
            port.answer(static_cast<std::uint8_t>(132 + i), {c.b[i]});
        port.clear();
        EXPECT_NEAR(instrument.GetTime(), c.seconds, 1e-9);
        // The lowest byte is read a second time to see that no carry crossed
        // the reading.
        EXPECT_EQ(port.accesses(),
                  (Accesses{RegRead(132, c.b[0]), RegRead(133, c.b[1]), RegRead(134, c.b[2]),
                            RegRead(135, c.b[3]), RegRead(132, c.b[0])}));
    }
}

TEST_F(Operations, TimeReadAcrossACarryIsNotAheadOfTheCounter)
{
    select(0);
    // Each register's answers in the order the reads meet them. Read
    // unlatched, the counter can carry between two byte reads; taken at face
    // value the bytes would say 255 counts, 0.65 s or 168 s too much.
    struct Case {
        const char *what;
        std::vector<std::uint8_t> b0, b1, b2, b3;
        double seconds;
    };
    // A second answer in a list is reached only if GetTime reads that register again after the low
    // byte shows a change. The expected times combine the re-read bytes with the bytes read after
    // the carry.
    const std::vector<Case> cases = {
        // 0x03FF carries to 0x0400 between the first two reads: 255 counts ahead.
        {"into the second byte", {0xFF, 0x02, 0x03}, {0x04}, {0x00}, {0x00}, 0x0402 * 1e-5},
        // 0x00FFFF carries to 0x010000 between the second and third reads.
        {"into the third byte", {0xFE, 0x01}, {0xFF, 0x00}, {0x01}, {0x00}, 0x010001 * 1e-5},
        // A carry into the top byte right after the third read.
        {"into the top byte", {0xFF, 0x01}, {0xFF, 0x00}, {0xFF, 0x00}, {0x01},
         0x01000001 * 1e-5},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE tags each failure with its case. The fixture's port persists across cases,
        // and each register's answers are replaced per case.
        SCOPED_TRACE(c.what);
        port.answer(132, c.b0);
        port.answer(133, c.b1);
        port.answer(134, c.b2);
        port.answer(135, c.b3);
        EXPECT_NEAR(instrument.GetTime(), c.seconds, 1e-9);
    }
}

} // namespace
} // namespace redox
