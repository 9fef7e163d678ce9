#include "Staircase.h"
#include "Voltammogram.h"
#include "electrochem/MechanismCell.h"
#include "electrochem/RedoxCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace redox::electrochem
{
namespace
{

// The couple alone, as a mechanism.
Mechanism Couple(const RedoxParameters &p)
{
    Mechanism m;
    m.species = {{p.diffusionRed, p.concentrationRed}, {p.diffusionOx, p.concentrationOx}};
    m.transfers = {{0, 1, p.electrons, p.formalPotential, p.rateConstant, p.transferCoefficient}};
    m.area = p.area;
    m.temperature = p.temperature;
    m.doubleLayer = p.doubleLayer;
    m.resistance = p.resistance;
    return m;
}

// The redox cell is checked against an independent simulator; the mechanism
// solver, given the same couple, must draw the same voltammogram, with the
// double layer charged through the uncompensated resistance as there.
TEST(MechanismCell, ACoupleAloneDrawsTheRedoxCellsVoltammogram)
{
    const struct {
        const char *what;
        double rateConstant, doubleLayer, resistance, electrons, speed;
    } cases[] = {
        {"reversible", 1, 0, 0, 1, 0.1},
        {"quasi-reversible", 0.005, 0, 0, 1, 0.1},
        {"irreversible, two electrons", 1e-5, 0, 0, 2, 0.1},
        {"double layer and resistance", 1, 20e-6, 500, 1, 0.1},
        {"fast sweep through resistance", 0.01, 20e-6, 1000, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RedoxParameters p;
        p.rateConstant = c.rateConstant;
        p.doubleLayer = c.doubleLayer;
        p.resistance = c.resistance;
        p.electrons = c.electrons;
        test::Staircase s;
        s.start = 0;
        s.vertex = 0.9;
        s.speed = c.speed;
        s.spacing = 0.001 / c.speed / 20;
        RedoxCell reference(p);
        MechanismCell cell(Couple(p));
        const auto want = s.run(reference), got = s.run(cell);
        const test::Peaks a = test::FindPeaks(want), b = test::FindPeaks(got);
        EXPECT_NEAR(b.anodic.current / a.anodic.current, 1, 0.01);
        EXPECT_NEAR(b.cathodic.current / a.cathodic.current, 1, 0.01);
        EXPECT_NEAR(b.anodic.potential, a.anodic.potential, 0.0015);
        EXPECT_NEAR(b.cathodic.potential, a.cathodic.potential, 0.0015);
        double worst = 0;
        for (std::size_t k = 0; k < want.size(); ++k)
            worst = std::max(worst, std::abs(got[k].current - want[k].current));
        EXPECT_LT(worst, 0.01 * a.anodic.current);
    }
}

// Released, the cell passes nothing, and its solution relaxes as the redox
// cell's does: a second sweep after a rest at open circuit draws what the
// redox cell draws after the same rest.
TEST(MechanismCell, RestAtOpenCircuitRelaxesTheSolution)
{
    RedoxParameters p;
    p.doubleLayer = 0;
    p.resistance = 0;
    MechanismCell cell(Couple(p));
    RedoxCell reference(p);
    test::Staircase s;
    s.vertex = 0.8;
    s.run(cell);
    s.run(reference);
    double end = 2 * 0.8 / s.speed + 0.02;
    cell.setConnected(end, false);
    reference.setConnected(end, false);
    EXPECT_EQ(cell.current(end + 1), 0);
    for (double rest : {1.0, 1000.0}) {
        SCOPED_TRACE(rest);
        s.t0 = end + rest;
        // The reverse branch's peak: the first reading's spike, as what was
        // left oxidized is reduced at once, is no peak of the sweep.
        const test::Branches a = test::Split(s.run(reference)), b = test::Split(s.run(cell));
        EXPECT_NEAR(test::Peak(b.forward, 1).current / test::Peak(a.forward, 1).current, 1, 0.01);
        EXPECT_NEAR(test::Peak(b.reverse, -1).current / test::Peak(a.reverse, -1).current, 1,
                    0.01);
        const double stop = s.t0 + 2 * 0.8 / s.speed + 0.02;
        cell.setConnected(stop, false);
        reference.setConnected(stop, false);
        end = stop;
    }
}

} // namespace
} // namespace redox::electrochem
