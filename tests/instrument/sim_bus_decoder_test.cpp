/*
 * Checks the bus decoder, which turns sequences of parallel-port data and control writes into
 * single board-register reads and writes. The fixture feeds a list of steps to the decoder's
 * writeData, writeControl and readData, and collects what the reads return. RecordingBoards stands
 * behind the decoder: it logs each register access it receives and answers reads with one settable
 * byte. The tests cover well-formed write and read cycles, a read strobe that fetches its register
 * once, the data port outside a strobe, and malformed or interrupted cycles that touch no register
 * and still let the next cycle through. A last test sends random traffic to a whole
 * SimulatedSystem and checks that the bus still answers.
 */
#include "instrument/sim/BusDecoder.h"
#include "instrument/sim/SimulatedSystem.h"
#include "sim_BusDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace redox::sim
{
namespace
{

// One register access as the boards see it; the defaulted == lets whole vectors of accesses be
// compared in expectations.
struct Access {
    bool write;
    int reg;
    int value;
    bool operator==(const Access &) const = default;
};

// Keeps accesses in arrival order; a read is logged together with the byte it returned.
class RecordingBoards final : public BoardRegisters
{
  public:
    void writeRegister(std::uint8_t reg, std::uint8_t value) override
    {
        accesses.push_back({true, reg, value});
    }
    std::uint8_t readRegister(std::uint8_t reg) override
    {
        accesses.push_back({false, reg, answer});
        return answer;
    }

    std::vector<Access> accesses;
    // The only byte a read can return, so a port read equal to it can only have come from a board;
    // tests change it after a strobe to show that no second read happens.
    std::uint8_t answer = 0x5A;
};

// One step on the port: D <- v, C <- v, or a read of D ('R').
struct Step {
    char kind; // 'D', 'C', 'R'
    int value = 0;
};

// decoder takes boards by reference in its initializer, so boards must stay declared first;
// members are initialised in declaration order.
struct DecoderFixture : ::testing::Test {
    RecordingBoards boards;
    BusDecoder decoder{boards};

    // 'D' and 'C' steps write the data and control ports, and any other kind reads the data port;
    // only the read results come back, in order, so a run with no 'R' returns an empty vector.
    std::vector<int> run(const std::vector<Step> &steps)
    {
        std::vector<int> reads;
        for (const Step &s : steps) {
            if (s.kind == 'D')
                decoder.writeData(static_cast<std::uint8_t>(s.value));
            else if (s.kind == 'C')
                decoder.writeControl(static_cast<std::uint8_t>(s.value));
            else
                reads.push_back(decoder.readData());
        }
        return reads;
    }
};

// Number 150 on the data lines, then control 4 and 12 (the select and number strobe named by the
// cases below), then value 26, then control 8 and back to 12 to strobe the write and end it.
const std::vector<Step> WriteCycle150 = {{'D', 150}, {'C', 4}, {'C', 12},
                                         {'D', 26},  {'C', 8}, {'C', 12}};
// The same number phase for 149, then control 46 (read select) and 42 (read strobe), a read of the
// data port during the strobe, and 12 to end it.
const std::vector<Step> ReadCycle149 = {{'D', 149}, {'C', 4}, {'C', 12}, {'C', 46},
                                        {'C', 42},  {'R'},    {'C', 12}};

TEST_F(DecoderFixture, WriteAndReadCyclesBecomeOneRegisterAccessEach)
{
    run(WriteCycle150);
    // Runs on the same decoder right after the write cycle, so a completed cycle must leave the
    // decoder ready for the next one.
    const std::vector<int> reads = run(ReadCycle149);
    ASSERT_EQ(boards.accesses.size(), 2u);
    EXPECT_EQ(boards.accesses[0], (Access{true, 150, 26}));
    EXPECT_EQ(boards.accesses[1], (Access{false, 149, 0x5A}));
    EXPECT_EQ(reads, std::vector<int>{0x5A});
}

TEST_F(DecoderFixture, RegisterIsReadOnceOnTheStrobeHoweverOftenThePortIsRead)
{
    // Stops with the read strobe still active; the answer then changes to 0x11, yet both reads
    // return 0x5A and only one access is logged, so the byte was taken once, at the strobe.
    run({{'D', 149}, {'C', 4}, {'C', 12}, {'C', 46}, {'C', 42}});
    boards.answer = 0x11;
    EXPECT_EQ(run({{'R'}, {'R'}, {'C', 12}}), (std::vector<int>{0x5A, 0x5A}));
    EXPECT_EQ(boards.accesses.size(), 1u);
}

TEST_F(DecoderFixture, DataRegisterOutsideAReadStrobeReadsTheLatchOrFloatingLines)
{
    // With no cycle in progress, the data port reads back the last byte written to it.
    EXPECT_EQ(run({{'D', 77}, {'R'}}), std::vector<int>{77});
    // Turned to input but no board strobed: nothing drives the lines.
    EXPECT_EQ(run({{'D', 149}, {'C', 4}, {'C', 12}, {'C', 46}, {'R'}}), std::vector<int>{0xFF});
    EXPECT_TRUE(boards.accesses.empty());
}

TEST_F(DecoderFixture, MalformedOrInterruptedCyclesTouchNoRegister)
{
    // Each case differs from WriteCycle150 or ReadCycle149 by one missing, extra or changed step.
    const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
        {"no select", {{'D', 150}, {'C', 12}, {'D', 26}, {'C', 8}, {'C', 12}}},
        {"no number strobe", {{'D', 150}, {'C', 4}, {'D', 26}, {'C', 8}, {'C', 12}}},
        {"no write strobe", {{'D', 150}, {'C', 4}, {'C', 12}, {'D', 26}, {'C', 12}}},
        {"strobe without value", {{'D', 150}, {'C', 4}, {'C', 12}, {'C', 8}, {'C', 12}}},
        {"value written twice",
         {{'D', 150}, {'C', 4}, {'C', 12}, {'D', 26}, {'D', 27}, {'C', 8}, {'C', 12}}},
        {"strobe left low", {{'D', 150}, {'C', 4}, {'C', 12}, {'D', 26}, {'C', 8}, {'C', 0}}},
        {"select without number", {{'C', 4}, {'C', 12}, {'D', 26}, {'C', 8}, {'C', 12}}},
        {"read strobe without read select",
         {{'D', 149}, {'C', 4}, {'C', 12}, {'C', 42}, {'R'}, {'C', 12}}},
        {"read select before the number is taken",
         {{'D', 149}, {'C', 4}, {'C', 46}, {'C', 42}, {'R'}}},
        {"data written during a read",
         {{'D', 149}, {'C', 4}, {'C', 12}, {'C', 46}, {'D', 3}, {'C', 42}}},
        {"cycle left after the number is taken", {{'D', 150}, {'C', 4}, {'C', 12}}},
        {"unknown control value",
         {{'D', 150}, {'C', 4}, {'C', 13}, {'D', 26}, {'C', 8}, {'C', 12}}},
    };
    for (const auto &[name, steps] : cases) {
        SCOPED_TRACE(name);
        boards.accesses.clear();
        const std::vector<int> reads = run(steps);
        EXPECT_TRUE(boards.accesses.empty());
        // 0x5A here would mean a board register was read.
        for (int r : reads)
            EXPECT_NE(r, 0x5A);

        // The next well-formed cycle is understood whatever came before.
        boards.accesses.clear();
        // A clean write cycle after each bad sequence must give exactly one write of 26 to 150,
        // whatever state the bad case left behind.
        run(WriteCycle150);
        EXPECT_EQ(boards.accesses, (std::vector<Access>{{true, 150, 26}}));
    }
}

TEST_F(DecoderFixture, CycleCutShortByANewCycleGivesWayToIt)
{
    // Cut off after the value and before its write strobe; the new number 148 and its select start
    // over, so only 148 <- 9 reaches the boards and 26 is dropped.
    run({{'D', 150}, {'C', 4}, {'C', 12}, {'D', 26}});
    run({{'D', 148}, {'C', 4}, {'C', 12}, {'D', 9}, {'C', 8}, {'C', 12}});
    EXPECT_EQ(boards.accesses, (std::vector<Access>{{true, 148, 9}}));
}

TEST(SimulatedBus, RandomPortTrafficNeitherCrashesNorHangsAndLeavesTheBusUsable)
{
    // The fixed seed makes the random traffic the same on every run.
    std::mt19937 random(20240611);
    for (int model = 0; model < 4; ++model) {
        SimulatedSystem system;
        system.setModel(model);
        system.setNoise(3.0);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> address(0, 5);
        for (int i = 0; i < 200000; ++i) {
            const int a = address(random);
            // Mostly the port's own registers, with control values of the
            // cycles and random bytes mixed.
            const std::uint16_t port = a < 2 ? 888 : a < 4 ? 890 : a == 4 ? 889 : 632;
            const int pick = byte(random);
            // On the control port, picks below 200 (200 of 256) become one of the five cycle
            // control values, which makes partial cycles frequent.
            const std::uint8_t value = port == 890 && pick < 200
                                           ? std::uint8_t(std::array{4, 12, 8, 46, 42}[pick % 5])
                                           : std::uint8_t(pick);
            // A pick divisible by 3 gives a read, about a third of the operations.
            if (pick % 3 == 0)
                system.read(port);
            else
                system.write(port, value);
        }
        simtest::BusDriver bus(system);
        // A fresh BusDriver must still read the register that each model answers: 142 giving 240
        // on model 3, 150 giving 248 on the others.
        EXPECT_EQ(bus.read(150 - (model == 3 ? 8 : 0)), model == 3 ? 240 : 248);
    }
}

} // namespace
} // namespace redox::sim
