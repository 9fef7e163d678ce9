/*
 * Checks the simulator's settings and how the simulated potentiostat drives a cell.
 * SimulatorSettings loads from a ProfileFile, falls back to defaults when the file is absent,
 * keeps each value as the typed text and parses it through accessors such as resistanceOhms.
 * Saving writes the "Simulator" section in a fixed key order. The second test plugs a
 * RecordingCell into a SimulatedSystem, drives the boards through BusDriver, and compares the
 * cell's sequence of potential and connection events with the expected list.
 */
#include "common/ProfileFile.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "sim_BusDriver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace redox::sim
{
namespace
{

TEST(SimulatorSettings, DefaultsWhenAbsentAndTextsKeptAsTyped)
{
    // A fresh temporary folder, so redoxlab.ini does not exist yet and load must supply every
    // default.
    QTemporaryDir dir;
    const QString path = dir.filePath("redoxlab.ini");
    SimulatorSettings settings;
    settings.load(ProfileFile(path));
    EXPECT_EQ(settings.cell, "Redox");
    EXPECT_EQ(settings.resistanceOhms(), 10000.0);
    EXPECT_EQ(settings.noiseCounts(), 0.5);
    EXPECT_TRUE(settings.withBoardErrors());

    settings.cell = "RC";
    // The leading space is not kept: the value comes back as "4.7e3" and parses to 4700.
    settings.resistance = " 4.7e3";
    settings.capacitance = "2.2e-6";
    settings.noise = "0";
    settings.boardErrors = "0";
    ProfileFile out(path);
    settings.save(out);
    // UpdateFile reports whether the file was written; the assertion stops the test before reading
    // back a file that is not there.
    ASSERT_TRUE(out.UpdateFile());

    SimulatorSettings back;
    back.load(ProfileFile(path));
    EXPECT_EQ(back.cell, "RC");
    EXPECT_EQ(back.resistance, "4.7e3");
    EXPECT_EQ(back.resistanceOhms(), 4700.0);
    EXPECT_EQ(back.capacitanceFarads(), 2.2e-6);
    EXPECT_EQ(back.noiseCounts(), 0.0);
    EXPECT_FALSE(back.withBoardErrors());
    // The whole key list is compared, so adding a key or changing the order of keys in save breaks
    // this expectation.
    EXPECT_EQ(ProfileFile(path).ReadSection("Simulator"),
              (QStringList{"Cell", "Resistance", "Capacitance", "Noise", "Board errors",
                           "Electrons", "Formal potential", "Rate constant", "Transfer coefficient",
                           "D ox", "D red", "C ox", "C red", "Area", "Temperature", "Double layer",
                           "Uncompensated resistance",
                           // the mechanisms' own, after the couple's
                           "Coverage", "Film formal potential", "Film rate constant",
                           "Film transfer coefficient", "Chemical rate constant",
                           "Equilibrium constant", "Catalytic rate constant", "C substrate",
                           "D substrate", "Second formal potential", "Second rate constant"}));
}

// A cell that records what the potentiostat does to it.
class RecordingCell final : public electrochem::Cell
{
  public:
    // Every call checks that time never runs backwards across the cell's methods, which catches
    // the simulator passing out-of-order times.
    void applyPotential(double t, double volts) override
    {
        // std::to_string prints six decimals, which is why the expected events read "0.500000".
        events.push_back("apply " + std::to_string(volts));
        EXPECT_GE(t, lastTime);
        lastTime = t;
    }
    void setConnected(double t, bool connected) override
    {
        events.push_back(connected ? "connect" : "release");
        EXPECT_GE(t, lastTime);
        lastTime = t;
    }
    double current(double t) override
    {
        EXPECT_GE(t, lastTime);
        lastTime = t;
        return 0.0;
    }
    // Forwards to current, so it gets the same time check and also returns 0.
    double openCircuitPotential(double t) override { return current(t); }

    std::vector<std::string> events;
    double lastTime = 0.0;
};

TEST(SimulatedPotentiostat, DrivesTheCellOnlyWhileOnAndPassesEachNewPotential)
{
    SimulatedSystem system;
    // Without board errors each D/A code turns into exactly the potential listed in the expected
    // events.
    system.setBoardErrors(false);
    auto owned = std::make_unique<RecordingCell>();
    // The reference is taken before ownership moves into the system, so the test can still read
    // the events.
    RecordingCell &cell = *owned;
    system.setCell(std::move(owned));
    simtest::BusDriver bus(system);

    bus.setRange(0, 8 * 1 + 2);
    bus.setDacCode(0, 2548); // off: the cell hears nothing
    bus.setControl(0, 32 * 3 + 7);
    bus.setDacCode(0, 2549);
    bus.setDacCode(0, 2549); // no change, nothing to tell
    bus.convert(0);
    bus.setControl(0, 19); // meter mode releases the cell
    bus.convert(0);
    bus.setControl(0, 32 * 3 + 11);
    bus.setControl(0, 32 * 3 + 8);
    // Code 2548, set while off, reaches the cell as 0.5 V only when the control write switches it
    // on, and arrives before "connect". The repeated 2549 and both conversions add nothing. After
    // the meter-mode release, the next switch-on sends the held 0.501 V again before connecting.
    const std::vector<std::string> expected = {"apply 0.500000", "connect",        "apply 0.501000",
                                               "release",        "apply 0.501000", "connect",
                                               "release"};
    EXPECT_EQ(cell.events, expected);
}

} // namespace
} // namespace redox::sim
