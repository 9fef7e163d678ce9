/*
 * Checks the simple cells against closed-form circuit results. The RC cell's current must follow
 * the exact exponential decay across successive potential steps. A disconnected RC cell must hold
 * its capacitor voltage and charge on from it when reconnected. Every simple cell must give a
 * finite current and open-circuit potential even with zero, negative, NaN or infinite parameters.
 * Each test applies a potential, then connects, then reads.
 */
#include "electrochem/OpenCell.h"
#include "electrochem/RcCell.h"
#include "electrochem/ResistorCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace redox::electrochem
{
namespace
{

TEST(RcCell, FollowsTheExactExponentialAfterEveryStep)
{
    // tau is 1 ms, so at t = 1e-3 the expected current is 0.5/1000 times e^-1, about 1.84e-4 A.
    const double r = 1000.0, c = 1e-6, tau = r * c;
    RcCell cell(r, c);
    cell.applyPotential(0.0, 0.5);
    cell.setConnected(0.0, true);
    for (double t : {0.0, 1e-6, 1e-4, 1e-3, 5e-3})
        EXPECT_NEAR(cell.current(t), 0.5 / r * std::exp(-t / tau), 1e-15) << t;

    // A second step at 2 ms starts from the capacitor's voltage then.
    const double vc = 0.5 * (1.0 - std::exp(-2e-3 / tau));
    // With vc about 0.432 V, the current jumps to (-0.2 - 0.432)/1000, about -6.3e-4 A, and decays
    // from there.
    cell.applyPotential(2e-3, -0.2);
    for (double dt : {0.0, 3e-4, 2e-3})
        EXPECT_NEAR(cell.current(2e-3 + dt), (-0.2 - vc) / r * std::exp(-dt / tau), 1e-15) << dt;

    // Applying the same potential again continues the same decay.
    cell.applyPotential(2.5e-3, -0.2);
    // The decay is timed from 2 ms, not from the repeated step at 2.5 ms.
    EXPECT_NEAR(cell.current(3e-3), (-0.2 - vc) / r * std::exp(-1e-3 / tau), 1e-15);
}

TEST(RcCell, ReleasedCapacitorKeepsItsChargeAndShowsIt)
{
    RcCell cell(1000.0, 1e-6);
    cell.applyPotential(0.0, 0.4);
    cell.setConnected(0.0, true);
    cell.setConnected(1e-3, false);
    // Disconnected after one tau, so the capacitor holds 0.4(1 - e^-1), about 0.253 V.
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
        // NaN is applied first and then replaced at the same instant, so anything it leaves behind
        // must not spoil the readings.
        cell->applyPotential(0.0, nan);
        cell->applyPotential(0.0, 1.0);
        cell->setConnected(0.0, true);
        for (double t : {0.0, 1e-6, 1.0}) {
            EXPECT_TRUE(std::isfinite(cell->current(t)));
            EXPECT_TRUE(std::isfinite(cell->openCircuitPotential(t)));
        }
    }
}

} // namespace
} // namespace redox::electrochem
