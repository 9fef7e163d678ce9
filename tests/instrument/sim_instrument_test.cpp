/*
 * Runs the program's Instrument against a SimulatedSystem in place of a real port. The fixture
 * gives each test an Instrument wired to the simulator, with data address 888 and its own
 * calibration folder. select() sets the same model number on both sides, and ideal() turns off
 * board errors and noise. Readings through a resistor cell can then be checked with Ohm's law to
 * within D/A and A/D quantisation. The tests cover the device test with and without faulty boards,
 * current readings, saturation at the end codes, calibration that cancels the board errors, the
 * meter on an RC cell, and the timer and PC clock against simulated time.
 */
#include "common/Clock.h"
#include "electrochem/RcCell.h"
#include "electrochem/ResistorCell.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace redox::sim
{
namespace
{

// The program's own instrument operations against the simulated boards, as
// the "Simulator" port choice connects them.
struct SimulatorThroughInstrument : ::testing::Test {
    // Declared before instrument, which takes its path; system is also declared before the
    // instrument that refers to it.
    QTemporaryDir calibrationDir;
    SimulatedSystem system;
    Instrument instrument{system, calibrationDir.path()};

    void SetUp() override { instrument.setDataAddress(888); }

    // Keeps the simulated boards and the instrument on the same model number.
    void select(int model)
    {
        system.setModel(model);
        instrument.SelDeviceChange(model);
    }

    void ideal()
    {
        system.setBoardErrors(false);
        system.setNoise(0.0);
    }
};

TEST_F(SimulatorThroughInstrument, EveryModelPassesTheInstrumentTestWithDefaultBoards)
{
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        select(model);
        EXPECT_TRUE(instrument.DeviceTest());
        // Again while the potentiostat drives the cell and the timer runs.
        instrument.PotentiostatOn(3, 1e-4, 1.0, 0.2);
        EXPECT_TRUE(instrument.DeviceTest());
    }
}

TEST_F(SimulatorThroughInstrument, BoardThatDoesNotAnswerMakesTheInstrumentTestFail)
{
    struct Case {
        SimulatedSystem::Board board;
        DeviceStatus expected;
    };
    // A converter fault makes both the adc and dac results fail; each other board fails only its
    // own field.
    const Case cases[] = {
        {SimulatedSystem::Board::Potentiostat, {false, true, true, true}},
        {SimulatedSystem::Board::Converter, {true, false, false, true}},
        {SimulatedSystem::Board::Timer, {true, true, true, false}},
    };
    for (int model = 0; model < 4; ++model) {
        select(model);
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << "model " << model << " board " << int(c.board));
            // Only one board is faulty at a time: the fault is cleared at the end of each case,
            // and the device test must pass again once all three are cleared.
            system.setBoardFault(c.board, true);
            EXPECT_FALSE(instrument.DeviceTest());
            // Holds the per-board results of the DeviceTest call just made.
            const DeviceStatus status = *instrument.lastDeviceTest();
            EXPECT_EQ(status.potentiostat, c.expected.potentiostat);
            EXPECT_EQ(status.adc, c.expected.adc);
            EXPECT_EQ(status.dac, c.expected.dac);
            EXPECT_EQ(status.timer, c.expected.timer);
            system.setBoardFault(c.board, false);
        }
        EXPECT_TRUE(instrument.DeviceTest());
    }
}

// 0.5 V across 10 kOhm gives 50 uA.
TEST_F(SimulatorThroughInstrument, TenKilohmAtHalfAVoltReadsFiftyMicroampsOnEveryModel)
{
    ideal();
    system.setCell(std::make_unique<electrochem::ResistorCell>(10000.0));
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        select(model);
        for (double volts : {0.5, -0.5, 0.1234}) {
            instrument.PotentiostatOn(3, 1e-4, 0.5, volts);
            // Amps per A/D count; the absolute value is used because the scale can be negative, as
            // with model 1's mirrored codes.
            const double count = std::abs(instrument.currentScale());
            // One D/A step and half an A/D count of quantisation.
            EXPECT_NEAR(instrument.PotentiostatGetCurrent(), volts / 10000.0,
                        0.00025 / 10000.0 + 0.5 * count);
        }
        instrument.PotentiostatOn(3, 1e-4, 0.5, 0.5);
        // A fixed 50 nA tolerance, the same on every model.
        EXPECT_NEAR(instrument.PotentiostatGetCurrent(), 50e-6, 0.5 * 1e-7);
    }
}

TEST_F(SimulatorThroughInstrument, ReadingsBeyondTheRangeSaturateAtTheEndCodes)
{
    ideal();
    // 100 Ohm at 1 V needs 10 mA, far above the current range.
    system.setCell(std::make_unique<electrochem::ResistorCell>(100.0));
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        select(model);
        // 10 mA through a range of 1 mA (model 0: 100 uA) or less.
        instrument.PotentiostatOn(3, 1e-4, 2.0, 1.0);
        // Model 1's mirrored codes put the anodic end at code 0.
        const double count = std::abs(instrument.currentScale());
        // At +1 V the reading pins at 2047 counts (2048 on model 1); at -1 V it pins at -2048
        // (-2047 on model 1).
        EXPECT_DOUBLE_EQ(instrument.PotentiostatGetCurrent(), (model == 1 ? 2048 : 2047) * count);
        instrument.PotentiostatSetPotential(-1.0);
        EXPECT_DOUBLE_EQ(instrument.PotentiostatGetCurrent(), (model == 1 ? -2047 : -2048) * count);
    }
}

TEST_F(SimulatorThroughInstrument, CalibrationMatchingTheBoardErrorsReadsExactly)
{
    system.setNoise(0.0);
    system.setCell(std::make_unique<electrochem::ResistorCell>(10000.0));
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        select(model);
        const BoardErrors &errors = system.boardErrors();
        CalibrationStore &store = instrument.calibration();
        for (int i = 0; i < store.count(CalibrationGroup::Current); ++i) {
            // The zero is the negative of the simulated board's zero error and the factor is its
            // gain, printed with 17 significant digits so the doubles survive the text round trip.
            store.entry(CalibrationGroup::Current, i).zeroText =
                QString::number(-errors.current[i].zero, 'g', 17);
            store.entry(CalibrationGroup::Current, i).factorText =
                QString::number(errors.current[i].gain, 'g', 17);
        }
        // The Potential group is filled for its first four entries.
        for (int i = 0; i < 4; ++i) {
            store.entry(CalibrationGroup::Potential, i).zeroText =
                QString::number(-errors.potential[i].zero, 'g', 17);
            store.entry(CalibrationGroup::Potential, i).factorText =
                QString::number(errors.potential[i].gain, 'g', 17);
        }
        instrument.SetCalibration();
        instrument.PotentiostatOn(3, 1e-4, 0.5, 0.5);
        const double count = std::abs(instrument.currentScale());
        // One D/A step with 2% margin across 10 kOhm, plus one count, because calibration removes
        // the offset and gain errors but not quantisation.
        EXPECT_NEAR(instrument.PotentiostatGetCurrent(), 50e-6, 0.00025 * 1.02 / 10000 + count);
        // dacVolts is the potential the simulated D/A actually puts out, after its own error has
        // been calibrated away.
        EXPECT_NEAR(system.dacVolts(), 0.5, 0.00025 * 1.02);
    }
}

TEST_F(SimulatorThroughInstrument, MeterReadsTheChargeLeftOnAnRcCell)
{
    ideal();
    system.setCell(std::make_unique<electrochem::RcCell>(1000.0, 1e-6));
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        select(model);
        instrument.PotentiostatOn(3, 1e-3, 0.5, 0.3);
        // An RC of 1000 Ohm x 1 uF is 1 ms, so a second of simulated time is a thousand time
        // constants and leaves 0.3 V on the capacitor.
        system.time().advance(1'000'000'000); // a second: fully charged
        // Released first: the meter's range write would otherwise reach the
        // still-driven cell through the D/A range bits for a few microseconds.
        instrument.PotentiostatOff();
        instrument.PotentiometerOn(0.5);
        EXPECT_EQ(instrument.meterRangeText(), "500 mV");
        // The tolerance is 0.25 mV.
        EXPECT_NEAR(instrument.PotentiometerGetPotential(), 0.3, 0.00025);
        instrument.PotentiometerOff();
    }
}

TEST_F(SimulatorThroughInstrument, TimerCountsOneHundredKilohertzOfSimulatedTime)
{
    select(2);
    instrument.TimerStop();
    instrument.TimerReset();
    EXPECT_EQ(instrument.GetTime(), 0.0);
    instrument.TimerStart();
    // 1.5e9 ns is 1.5 s; the 1e-4 s tolerance is ten counts at 100 kHz.
    system.time().advance(1'500'000'000);
    EXPECT_NEAR(instrument.GetTime(), 1.5, 1e-4);

    // The program's PC clock read from the same time base keeps step.
    SimClock clock(system.time());
    const std::int64_t before = clock.msecs();
    const double timerBefore = instrument.GetTime();
    // Each reading costs port operations and so advances simulated time; the SimClock and the
    // timer must move by the same amount to within 2 ms.
    for (int i = 0; i < 1000; ++i)
        instrument.PotentiostatGetCurrent();
    EXPECT_NEAR((clock.msecs() - before) * 1e-3, instrument.GetTime() - timerBefore, 2e-3);
}

TEST(SimulatorInTheProgram, RunTicksTimedOnTheSimClockKeepTheBoardsAtThePcsPace)
{
    QTemporaryDir calibrationDir;
    ManualClock pc;
    // With the ManualClock, simulated time is paced against a PC clock that moves only when
    // something waits on it.
    SimulatedSystem system(&pc);
    Instrument instrument(system, calibrationDir.path());
    instrument.setDataAddress(888);
    instrument.SelDeviceChange(0);
    SimClock clock(system.time());

    instrument.PotentiostatOn(3, 1e-4, 1.0, 0.0);
    instrument.TimerReset();
    instrument.TimerStart();
    // Ticks of a 110 ms timer, each reading currents back to back for its
    // span; the PC waits for the next tick unless the reading took that long.
    for (int tick = 0; tick < 100; ++tick) {
        // Deadline of the next 110 ms tick on the PC clock.
        const std::int64_t due = pc.msecs() + 110;
        const std::int64_t start = clock.msecs();
        // Reads until 110 ms of simulated time have passed since the tick started.
        while (clock.msecs() - start < 110)
            instrument.PotentiostatGetCurrent();
        pc.waitUntil(due);
    }
    // 100 ticks of 110 ms make 11 s, with one tick's worth of tolerance.
    EXPECT_NEAR(instrument.GetTime(), 11.0, 0.11);
}

} // namespace
} // namespace redox::sim
