/*
 * Tests SimulatedSystem's boards only through BusDriver's port-level write and read cycles. The
 * IdealBoards fixture turns off board errors and noise so that codes are exact. Its switchOn
 * helper writes the range register, the D/A code and the control word, in that order. The tests
 * cover each model's identification registers, control-word decoding, D/A latching on the low
 * byte, busy polling, current and meter conversions, saturation, board faults, and port
 * addressing. The last tests check that the per-range board errors are fixed per model and shared
 * by models 2 and 3, and that the noise repeats from run to run.
 */
#include "electrochem/ResistorCell.h"
#include "instrument/sim/SimulatedSystem.h"
#include "sim_BusDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace redox::sim
{
namespace
{

using Mode = PotentiostatBoard::Mode;

// A cell whose open-circuit potential the test sets.
class FixedPotentialCell final : public electrochem::Cell
{
  public:
    explicit FixedPotentialCell(double volts) : volts_(volts) {}
    void applyPotential(double, double) override {}
    void setConnected(double, bool) override {}
    double current(double) override { return 0.0; }
    // Only the open-circuit potential is used, by the meter-mode test.
    double openCircuitPotential(double) override { return volts_; }

  private:
    double volts_;
};

struct IdealBoards : ::testing::Test {
    SimulatedSystem system;
    // Talks on data port 888, BusDriver's default.
    simtest::BusDriver bus{system};

    void SetUp() override
    {
        // With errors and noise off, a conversion yields the exact code the cell's current or
        // potential implies.
        system.setBoardErrors(false);
        system.setNoise(0.0);
    }

    // Switches the potentiostat on as PotentiostatOn does: range register,
    // D/A code, control word.
    void switchOn(int model, int dacRange, int code, int currentRange, int electrodeCode)
    {
        system.setModel(model);
        // For example, D/A range 2 writes 8 × 2 + 2 = 18.
        bus.setRange(model, static_cast<std::uint8_t>(8 * dacRange + 2));
        bus.setDacCode(model, code);
        // Current range 1 with electrode code 7 gives 32 × 1 + 7 = 39.
        bus.setControl(model, static_cast<std::uint8_t>(32 * currentRange + electrodeCode));
    }
};

TEST_F(IdealBoards, EachModelAnswersWithItsBoardsIdentifications)
{
    struct Case {
        int model;
        int potentiostatId;
        int converterIdRegister;
        int converterId;
        int absentConverterRegister;
    };
    // The converter's identification register is base + 2: 148 + 2 = 150 on models 0 to 2, and 140
    // + 2 = 142 on model 3. The other base's register must read 0xFF.
    const std::vector<Case> cases = {{0, 218, 150, 248, 142},
                                     {1, 216, 150, 248, 142},
                                     {2, 74, 150, 248, 142},
                                     {3, 74, 142, 240, 150}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        system.setModel(c.model);
        EXPECT_EQ(bus.read(simtest::BusDriver::potentiostatRegister(c.model)), c.potentiostatId);
        EXPECT_EQ(bus.read(c.converterIdRegister), c.converterId);
        EXPECT_EQ(bus.read(c.absentConverterRegister), 0xFF);
        // The other models' potentiostat registers are empty.
        for (int reg : {116, 118, 174})
            if (reg != simtest::BusDriver::potentiostatRegister(c.model))
                EXPECT_EQ(bus.read(static_cast<std::uint8_t>(reg)), 0xFF);
        // Driving the cell, the potentiostat answers the odd value.
        bus.setControl(c.model, c.model == 0 ? 7 : 1);
        EXPECT_EQ(bus.read(simtest::BusDriver::potentiostatRegister(c.model)),
                  c.potentiostatId + 1);
    }
    // Model 3 has no conversion start register.
    EXPECT_EQ(bus.read(143), 0xFF);
}

TEST_F(IdealBoards, ControlWordSetsModeElectrodesAndCurrentRange)
{
    struct Case {
        int model;
        int word;
        Mode mode;
        int electrodes;
        int range;
    };
    // The control word splits as 32 × range + low bits: 103 gives range 3 and code 7. The low bits
    // decode per model; for instance, code 7 means three electrodes on model 0 but four on model
    // 3.
    const std::vector<Case> cases = {
        {0, 103, Mode::Potentiostat, 3, 3}, // 32 * 3 + 7
        {0, 104, Mode::Off, 0, 3},          // its switch-off word
        {0, 32 * 7 + 11, Mode::Potentiostat, 2, 7},
        {0, 19, Mode::Meter, 0, 0},
        {1, 32 * 2 + 1, Mode::Potentiostat, 2, 2},
        {1, 32 * 6 + 7, Mode::Potentiostat, 3, 6},
        {1, 93, Mode::Meter, 0, 2},
        {1, 64, Mode::Off, 0, 2},
        {2, 5, Mode::Potentiostat, 3, 0},
        {3, 32 * 4 + 7, Mode::Potentiostat, 4, 4},
        {3, 93, Mode::Meter, 0, 2},
        {0, 1, Mode::Off, 0, 0}, // model 1's two-electrode code means nothing here
        {1, 32 * 7 + 1, Mode::Potentiostat, 2, 6}, // no eighth range: the most sensitive
        {2, 30, Mode::Off, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << " word " << c.word);
        system.setModel(c.model);
        bus.setControl(c.model, static_cast<std::uint8_t>(c.word));
        EXPECT_EQ(system.potentiostat().controlWord(), c.word);
        EXPECT_EQ(system.potentiostat().mode(), c.mode);
        EXPECT_EQ(system.potentiostat().electrodeSystem(), c.electrodes);
        EXPECT_EQ(system.potentiostat().currentRange(), c.range);
    }
}

TEST_F(IdealBoards, DacOutputFollowsCodeAndRangeOnceTheLowByteIsWritten)
{
    for (int model : {0, 3}) {
        SCOPED_TRACE(model);
        system.setModel(model);
        // 10 = 8 × 1 + 2, so the D/A range is 1. Code 2548 is 500 counts above mid-scale, which
        // gives 0.5 V.
        bus.setRange(model, 10); // D/A range 1: 1 mV per count
        bus.setDacCode(model, 2548);
        EXPECT_EQ(system.converter().dacRange(), 1);
        EXPECT_EQ(system.converter().dacCode(), 2548);
        EXPECT_DOUBLE_EQ(system.dacVolts(), 0.5);

        // High nibble alone changes nothing yet.
        bus.write(simtest::BusDriver::converterRegister(model), 0);
        EXPECT_EQ(system.converter().dacCode(), 2548);
        bus.write(simtest::BusDriver::converterRegister(model) + 1, 0);
        // Once the low byte latches, code 0 is 2048 counts below mid-scale, which gives -2.048 V
        // at 1 mV per count.
        EXPECT_DOUBLE_EQ(system.dacVolts(), -2.048);

        bus.setRange(model, 26); // D/A range 3
        bus.setDacCode(model, 4095);
        // Range 3 is 0.1 mV per count; 4095 is 2047 counts above 2048.
        EXPECT_DOUBLE_EQ(system.dacVolts(), 2047 * 0.0001);
    }
}

TEST_F(IdealBoards, ConversionReportsBusyForAFewStatusReadsThenTheResult)
{
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        system.setModel(model);
        system.setBusyReads(3);
        const std::uint8_t base = simtest::BusDriver::converterRegister(model);
        if (model != 3)
            bus.write(base + 3, 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(bus.read(base + 1), 16);
        // With no cell current the result is mid-scale 2048: its high part, 8, is read as the
        // final status, and its low byte is 0.
        EXPECT_EQ(bus.read(base + 1), 2048 >> 8);
        EXPECT_EQ(bus.read(base), 0);
        int reads = 0;
        EXPECT_EQ(bus.convert(model, &reads), 2048);
        // A fresh conversion again reports busy three times, and the fourth read gives the result.
        EXPECT_EQ(reads, 4);
    }
}

TEST_F(IdealBoards, ConversionStillBusyAfterAHundredReadsGivesTheBusyStatusAsRead)
{
    system.setBusyReads(500);
    int reads = 0;
    const int raw = bus.convert(0, &reads);
    EXPECT_EQ(reads, 100);
    // BusDriver stops at 100 status reads, so the busy status becomes the high part, joined to
    // 2048's low byte, 0.
    EXPECT_EQ(raw, 256 * ConverterBoard::BusyStatus + (2048 & 0xFF));
}

// Current ranges and the code a current of +50 uA must give: the instrument
// reads (code - 2048) * weight, negated on model 1.
TEST_F(IdealBoards, ResistorAtHalfAVoltReadsFiftyMicroampsAnodicOnEveryModel)
{
    struct Case {
        int model;
        int range; // chosen for a span of 1e-4 A
        double weight;
        int sign;
    };
    const std::vector<Case> cases = {
        {0, 4, 1e-7, 1}, {1, 1, 1e-7, -1}, {2, 1, 1e-7, 1}, {3, 1, 1e-7, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        system.setCell(std::make_unique<electrochem::ResistorCell>(10000.0));
        for (double volts : {0.5, -0.5, 0.0123}) {
            // D/A range 2 (0.25 mV per count) holds 0.5 V.
            // Three electrodes: code 7 on models 0 and 1, 5 on the PSXG-474.
            switchOn(c.model, 2, 2048 + static_cast<int>(std::lround(volts / 0.00025)), c.range,
                     c.model <= 1 ? 7 : 5);
            const double amps = (bus.convert(c.model) - 2048) * c.weight * c.sign;
            // Allows half a count of rounding.
            EXPECT_NEAR(amps, volts / 10000.0, 0.5 * c.weight);
        }
    }
}

TEST_F(IdealBoards, CodesSaturateAtBothEnds)
{
    // A 10 ohm cell draws more than any code can show, at either end of the D/A scale.
    system.setCell(std::make_unique<electrochem::ResistorCell>(10.0));
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        // Model 1's current reading runs the other way, so its ends swap.
        const bool mirrored = model == 1;
        switchOn(model, 0, 4095, 3, model == 0 ? 7 : 1);
        EXPECT_EQ(bus.convert(model), mirrored ? 0 : 4095);
        switchOn(model, 0, 0, 3, model == 0 ? 7 : 1);
        EXPECT_EQ(bus.convert(model), mirrored ? 4095 : 0);
    }
}

TEST_F(IdealBoards, SwitchedOffPotentiostatReadsZeroCurrent)
{
    system.setCell(std::make_unique<electrochem::ResistorCell>(1000.0));
    switchOn(0, 1, 3000, 3, 7);
    EXPECT_NE(bus.convert(0), 2048);
    // 32 × 3 + 8 is model 0's switch-off word; the current then reads mid-scale.
    bus.setControl(0, 32 * 3 + 8);
    EXPECT_EQ(bus.convert(0), 2048);
}

TEST_F(IdealBoards, MeterModeConvertsTheOpenCircuitPotentialOnTheModelsMeterRanges)
{
    struct Case {
        int model;
        int rangeRegister;
        int controlWord;
        double weight;
    };
    // The range register is 2 × range + 1 on model 0 and 2 × range elsewhere. Each weight is volts
    // per count: 0.15 V at 0.000244 gives about 615 counts above 2048.
    const std::vector<Case> cases = {{0, 2 * 2 + 1, 19, 0.000244},
                                     {0, 2 * 0 + 1, 19, 0.00244},
                                     {1, 2 * 2, 93, 0.00025},
                                     {2, 2 * 3, 93, 0.0001},
                                     {3, 2 * 1, 93, 0.001}};
    for (double volts : {0.15, -0.123}) {
        system.setCell(std::make_unique<FixedPotentialCell>(volts));
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "model " << c.model << " range " << c.rangeRegister);
            system.setModel(c.model);
            bus.setRange(c.model, static_cast<std::uint8_t>(c.rangeRegister));
            bus.setControl(c.model, static_cast<std::uint8_t>(c.controlWord));
            const double read = (bus.convert(c.model) - 2048) * c.weight;
            EXPECT_NEAR(read, volts, 0.5 * c.weight);
        }
    }
}

TEST_F(IdealBoards, BoardThatDoesNotAnswerReadsAllOnesAndIgnoresWrites)
{
    system.setModel(0);
    // A faulted board reads 0xFF on each register and ignores writes, so the mode, the D/A code
    // (still mid-scale) and the count keep their earlier state.
    system.setBoardFault(SimulatedSystem::Board::Potentiostat, true);
    EXPECT_EQ(bus.read(118), 0xFF);
    bus.setControl(0, 103);
    EXPECT_EQ(system.potentiostat().mode(), Mode::Off);

    system.setBoardFault(SimulatedSystem::Board::Converter, true);
    EXPECT_EQ(bus.read(150), 0xFF);
    bus.setDacCode(0, 100);
    EXPECT_EQ(system.converter().dacCode(), 2048);

    system.setBoardFault(SimulatedSystem::Board::Timer, true);
    bus.write(134, 0);
    EXPECT_EQ(bus.count(), 0xFFFFFFFFu);

    for (auto board : {SimulatedSystem::Board::Potentiostat, SimulatedSystem::Board::Converter,
                       SimulatedSystem::Board::Timer})
        system.setBoardFault(board, false);
    EXPECT_EQ(bus.read(118), 218);
    EXPECT_EQ(bus.read(150), 248);
    EXPECT_NE(bus.count(), 0xFFFFFFFFu);
}

TEST_F(IdealBoards, BoardsListenOnlyOnTheirPort)
{
    // Boards answer only on the data address set here, so a driver on 888 finds nothing.
    system.setDataAddress(632);
    simtest::BusDriver lpt1(system, 888);
    simtest::BusDriver lpt2(system, 632);
    EXPECT_EQ(lpt1.read(150), 0xFF);
    EXPECT_EQ(lpt2.read(150), 248);
}

TEST(SimulatedBoardErrors, AreSmallFixedPerRangeAndCorrectedByTheMatchingCalibration)
{
    SimulatedSystem system;
    system.setNoise(0.0);
    simtest::BusDriver bus(system);
    system.setCell(std::make_unique<electrochem::ResistorCell>(10000.0));

    std::set<double> zeros;
    double largestGainError = 0.0;
    for (int model = 0; model < 4; ++model) {
        system.setModel(model);
        // The errors depend only on the model, so a second system on the same model must report
        // the same ones.
        const BoardErrors &errors = system.boardErrors();
        SimulatedSystem again;
        again.setModel(model);
        EXPECT_EQ(again.boardErrors().current[3].zero, errors.current[3].zero);
        for (const RangeError &e : errors.current) {
            EXPECT_LE(std::abs(e.zero), 5.0);
            EXPECT_LE(std::abs(e.gain - 1.0), 0.02);
            zeros.insert(e.zero);
            largestGainError = std::max(largestGainError, std::abs(e.gain - 1.0));
        }
        for (const RangeError &e : errors.meter)
            EXPECT_LE(std::abs(e.gain - 1.0), 0.02);
    }
    // More than 20 distinct zero errors across the models' ranges show that each range has its
    // own.
    EXPECT_GT(zeros.size(), 20u);
    EXPECT_GT(largestGainError, 0.01);

    // On model 1, current range 1 and D/A range 2, calibrated with zero
    // -error and factor gain, 0.5 V over 10 kohm reads 50 uA within a count.
    system.setModel(1);
    const RangeError dac = system.boardErrors().potential[2];
    const RangeError amp = system.boardErrors().current[1];
    const double dacOffset = 2048 + dac.zero;
    const double dacScale = 0.00025 * dac.gain;
    // Inverts the D/A error: code = 0.5 / (0.00025 × gain) + 2048 + zero.
    const int code = static_cast<int>(std::nearbyint(0.5 / dacScale + dacOffset));
    bus.setRange(1, 8 * 2 + 2);
    bus.setDacCode(1, code);
    bus.setControl(1, 32 * 1 + 7);
    EXPECT_NEAR(system.dacVolts(), 0.5, dacScale);
    // The current is read with the error's zero and gain, negated because this is model 1.
    const double amps = (bus.convert(1) - (2048 + amp.zero)) * -(1e-7 * amp.gain);
    EXPECT_NEAR(amps, 50e-6, 1e-7 * 1.5);

    // With board errors off the same boards are ideal.
    system.setBoardErrors(false);
    bus.setDacCode(1, 2048 + 2000);
    // Still on D/A range 2 and current range 1: 2000 counts is 0.5 V, which is 500 counts of 50
    // uA, mirrored to 1548.
    EXPECT_EQ(bus.convert(1), 2048 - 500);
}

TEST(SimulatedNoise, HasTheSetRmsAndRepeatsFromRunToRun)
{
    auto codes = [](double noise) {
        SimulatedSystem system;
        system.setBoardErrors(false);
        system.setNoise(noise);
        simtest::BusDriver bus(system);
        std::vector<int> result;
        for (int i = 0; i < 20000; ++i)
            result.push_back(bus.convert(0));
        return result;
    };
    const std::vector<int> first = codes(0.5);
    // Two fresh systems give the same sequence, so the noise starts from the same state on each
    // run.
    EXPECT_EQ(first, codes(0.5));
    double sum = 0, squares = 0;
    for (int c : first) {
        sum += c - 2048;
        squares += double(c - 2048) * (c - 2048);
    }
    const double mean = sum / first.size();
    // Quantisation adds 1/12 count^2 to the 0.25 of the noise.
    EXPECT_NEAR(mean, 0.0, 0.02);
    // The noise of 0.5 counts plus quantisation gives sqrt(0.25 + 0.0833), about 0.577 counts rms.
    EXPECT_NEAR(std::sqrt(squares / first.size()), std::sqrt(0.25 + 1.0 / 12), 0.03);
    const std::vector<int> quiet = codes(0.0);
    // With no noise, each of the 20000 idle conversions is exactly mid-scale.
    EXPECT_EQ(std::set<int>(quiet.begin(), quiet.end()), std::set<int>{2048});
}

TEST(SimulatedBoardErrors, ConfigurationsOnOnePotentiostatShareItsErrorsAndSoTheirCalibrationFile)
{
    auto errorsOf = [](int model) {
        SimulatedSystem system;
        system.setModel(model);
        return system.boardErrors();
    };
    auto same = [](const BoardErrors &a, const BoardErrors &b) {
        auto equal = [](const auto &x, const auto &y) {
            // Compares the two lists of range errors element by element, on zero and gain.
            return std::equal(x.begin(), x.end(), y.begin(), [](RangeError p, RangeError q) {
                return p.zero == q.zero && p.gain == q.gain;
            });
        };
        return equal(a.current, b.current) && equal(a.potential, b.potential) &&
               equal(a.meter, b.meter);
    };
    struct Pair {
        int first, second;
        bool shared; // same potentiostat board, same calibration file
    };
    // Models 2 and 3 report the same potentiostat identification, 74, and share its errors; each
    // other pair differs.
    for (const Pair &p :
         {Pair{2, 3, true}, Pair{0, 1, false}, Pair{1, 2, false}, Pair{0, 3, false}})
        EXPECT_EQ(same(errorsOf(p.first), errorsOf(p.second)), p.shared)
            << "models " << p.first << " and " << p.second;
}

} // namespace
} // namespace redox::sim
