#include "common/ProfileFile.h"
#include "instrument/sim/CellFactory.h"
#include "instrument/sim/OpenCell.h"
#include "instrument/sim/RcCell.h"
#include "instrument/sim/ResistorCell.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"
#include "sim_BusDriver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace redox::sim
{
namespace
{

TEST(RcCell, FollowsTheExactExponentialAfterEveryStep)
{
    const double r = 1000.0, c = 1e-6, tau = r * c;
    RcCell cell(r, c);
    cell.applyPotential(0.0, 0.5);
    cell.setConnected(0.0, true);
    for (double t : {0.0, 1e-6, 1e-4, 1e-3, 5e-3})
        EXPECT_NEAR(cell.current(t), 0.5 / r * std::exp(-t / tau), 1e-15) << t;

    // A second step at 2 ms starts from the capacitor's voltage then.
    const double vc = 0.5 * (1.0 - std::exp(-2e-3 / tau));
    cell.applyPotential(2e-3, -0.2);
    for (double dt : {0.0, 3e-4, 2e-3})
        EXPECT_NEAR(cell.current(2e-3 + dt), (-0.2 - vc) / r * std::exp(-dt / tau), 1e-15) << dt;

    // Applying the same potential again continues the same decay.
    cell.applyPotential(2.5e-3, -0.2);
    EXPECT_NEAR(cell.current(3e-3), (-0.2 - vc) / r * std::exp(-1e-3 / tau), 1e-15);
}

TEST(RcCell, ReleasedCapacitorKeepsItsChargeAndShowsIt)
{
    RcCell cell(1000.0, 1e-6);
    cell.applyPotential(0.0, 0.4);
    cell.setConnected(0.0, true);
    cell.setConnected(1e-3, false);
    const double vc = 0.4 * (1.0 - std::exp(-1.0));
    EXPECT_EQ(cell.current(5e-3), 0.0);
    EXPECT_NEAR(cell.openCircuitPotential(5.0), vc, 1e-12);
    // Reconnected at 0.4 V it charges on from there.
    cell.setConnected(5e-3, true);
    EXPECT_NEAR(cell.current(5e-3), (0.4 - vc) / 1000.0, 1e-15);
}

TEST(SimpleCells, StayFiniteWhateverTheirValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::unique_ptr<Cell>> cells;
    for (double r : {0.0, -5.0, nan, inf, 1e-9})
        cells.push_back(std::make_unique<ResistorCell>(r));
    for (double r : {0.0, nan, inf, 100.0})
        for (double c : {0.0, -1.0, nan, inf, 1e-6})
            cells.push_back(std::make_unique<RcCell>(r, c));
    cells.push_back(std::make_unique<OpenCell>());
    for (auto &cell : cells) {
        cell->applyPotential(0.0, nan);
        cell->applyPotential(0.0, 1.0);
        cell->setConnected(0.0, true);
        for (double t : {0.0, 1e-6, 1.0}) {
            EXPECT_TRUE(std::isfinite(cell->current(t)));
            EXPECT_TRUE(std::isfinite(cell->openCircuitPotential(t)));
        }
    }
}

TEST(CellFactory, MakesTheCellTheSettingsName)
{
    struct Case {
        const char *name;
        double volts;
        double expectedCurrent; // at 1 ms after a 1 V step, R 1000, C 1 uF
    };
    const std::vector<Case> cases = {
        {"Open", 1.0, 0.0},
        {"Resistor", 1.0, 1e-3},
        {" resistor ", 1.0, 1e-3},
        {"RC", 1.0, 1e-3 * std::exp(-1.0)},
        {"rc", 1.0, 1e-3 * std::exp(-1.0)},
        {"something else", 1.0, 1e-3},
    };
    SimulatorSettings settings;
    settings.resistance = "1000";
    settings.capacitance = "1e-6";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings.cell = c.name;
        auto cell = MakeCell(settings);
        ASSERT_TRUE(cell);
        cell->applyPotential(0.0, c.volts);
        cell->setConnected(0.0, true);
        EXPECT_NEAR(cell->current(1e-3), c.expectedCurrent, 1e-15);
    }
}

TEST(SimulatorSettings, DefaultsWhenAbsentAndTextsKeptAsTyped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("redoxlab.ini");
    SimulatorSettings settings;
    settings.load(ProfileFile(path));
    EXPECT_EQ(settings.cell, "Redox");
    EXPECT_EQ(settings.resistanceOhms(), 10000.0);
    EXPECT_EQ(settings.noiseCounts(), 0.5);
    EXPECT_TRUE(settings.withBoardErrors());

    settings.cell = "RC";
    settings.resistance = " 4.7e3";
    settings.capacitance = "2.2e-6";
    settings.noise = "0";
    settings.boardErrors = "0";
    ProfileFile out(path);
    settings.save(out);
    ASSERT_TRUE(out.UpdateFile());

    SimulatorSettings back;
    back.load(ProfileFile(path));
    EXPECT_EQ(back.cell, "RC");
    EXPECT_EQ(back.resistance, "4.7e3");
    EXPECT_EQ(back.resistanceOhms(), 4700.0);
    EXPECT_EQ(back.capacitanceFarads(), 2.2e-6);
    EXPECT_EQ(back.noiseCounts(), 0.0);
    EXPECT_FALSE(back.withBoardErrors());
    EXPECT_EQ(ProfileFile(path).ReadSection("Simulator"),
              (QStringList{"Cell", "Resistance", "Capacitance", "Noise", "Board errors",
                           "Electrons", "Formal potential", "Rate constant", "Transfer coefficient",
                           "D ox", "D red", "C ox", "C red", "Area", "Temperature", "Double layer",
                           "Uncompensated resistance"}));
}

// A cell that records what the potentiostat does to it.
class RecordingCell final : public Cell
{
  public:
    void applyPotential(double t, double volts) override
    {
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
    double openCircuitPotential(double t) override { return current(t); }

    std::vector<std::string> events;
    double lastTime = 0.0;
};

TEST(SimulatedPotentiostat, DrivesTheCellOnlyWhileOnAndPassesEachNewPotential)
{
    SimulatedSystem system;
    system.setBoardErrors(false);
    auto owned = std::make_unique<RecordingCell>();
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
    const std::vector<std::string> expected = {"apply 0.500000", "connect",        "apply 0.501000",
                                               "release",        "apply 0.501000", "connect",
                                               "release"};
    EXPECT_EQ(cell.events, expected);
}

} // namespace
} // namespace redox::sim
