#include "electrochem/CellKinds.h"
#include "electrochem/Constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace redox::electrochem
{
namespace
{

// A slow equilibrium Y <=> R that holds little R (K << 1): past the wave the
// current is what the chemistry supplies within its reaction layer. With u =
// R + Y diffusing freely and w = R - K/(1+K) u decaying at k = kf + kb, a step
// to a potential that takes all R gives (k t >> 1)
//   i = n F A C K sqrt(D k) exp(K^2 k t) erfc(K sqrt(k t))
// (Koutecky and Brdicka), C being R and Y together.
TEST(PrecedingEquilibrium, LimitingCurrentFollowsTheKineticForm)
{
    const struct {
        double kf, equilibrium;
    } cases[] = {{10, 1e-3}, {1, 1e-4}, {100, 1e-2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "kf " << c.kf << ", K " << c.equilibrium);
        CellTexts t;
        t.cell = QStringLiteral("CE");
        t.redox.doubleLayer = QStringLiteral("0");
        t.redox.resistance = QStringLiteral("0");
        t.chemicalRate = QString::number(c.kf);
        t.equilibrium = QString::number(c.equilibrium);
        auto cell = MakeCell(t);
        cell->applyPotential(0, 1.0);
        cell->setConnected(0, true);
        const double k = c.kf + c.kf / c.equilibrium;
        for (double time : {0.1, 1.0, 10.0}) {
            SCOPED_TRACE(time);
            const double x = c.equilibrium * std::sqrt(k * time);
            const double expected = kFaraday * 0.0707 * 1e-6 * c.equilibrium *
                                    std::sqrt(2.4e-5 * k) * std::exp(x * x) * std::erfc(x);
            EXPECT_NEAR(cell->current(time) / expected, 1, 0.03);
        }
    }
}

} // namespace
} // namespace redox::electrochem
