#include "Staircase.h"
#include "Voltammogram.h"
#include "electrochem/CellKinds.h"
#include "electrochem/Constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace redox::electrochem
{
namespace
{

// 0.01 mM of the catalyst, the substrate at `substrate` mM.
CellTexts Catalysis(const char *rate, const char *substrate)
{
    CellTexts t;
    t.cell = QStringLiteral("Catalytic");
    t.redox.concentrationRed = QStringLiteral("0.01");
    t.redox.doubleLayer = QStringLiteral("0");
    t.redox.resistance = QStringLiteral("0");
    t.catalyticRate = QLatin1String(rate);
    t.substrate = QLatin1String(substrate);
    t.substrateDiffusion = t.redox.diffusionRed;
    return t;
}

std::vector<test::StaircasePoint> Forward(const CellTexts &texts, double speed)
{
    auto cell = MakeCell(texts);
    test::Staircase s;
    s.start = 0.1;
    s.vertex = 0.7;
    s.speed = speed;
    s.spacing = 0.001 / speed / 10;
    return test::Split(s.run(*cell)).forward;
}

// Substrate in large excess (10^4 times the catalyst) and fast catalysis:
// the wave is an S whose plateau n F A C sqrt(D k C_substrate) does not
// depend on the speed.
TEST(Catalysis, ExcessSubstrateGivesTheKineticPlateauAtEverySpeed)
{
    const double k = 1e4 * 1e3, substrate = 100e-6; // cm3/(mol s), mol/cm3
    const double plateau = kFaraday * 0.0707 * 1e-8 * std::sqrt(2.4e-5 * k * substrate);
    for (double speed : {0.02, 0.1, 0.5}) {
        SCOPED_TRACE(speed);
        const auto forward = Forward(Catalysis("1e4", "100"), speed);
        EXPECT_NEAR(forward.back().current / plateau, 1, 0.02);
        // An S, not a peak: nothing above the plateau on the way.
        EXPECT_LT(test::Peak(forward, 1).current, forward.back().current * 1.01);
    }
}

// With little substrate (twice the catalyst) and very fast catalysis the
// substrate runs out near the electrode: the current peaks well below the
// plateau an inexhaustible substrate would hold and then falls. The peak is
// the substrate's own diffusion-controlled one, 0.609 F A C_substrate
// sqrt(D F v / (R T)) (total catalysis, Saveant).
TEST(Catalysis, ScarceSubstrateRunsOut)
{
    const auto scarce = Forward(Catalysis("1e6", "0.02"), 0.1);
    const double k = 1e6 * 1e3, substrate = 0.02e-6;
    const double plateau = kFaraday * 0.0707 * 1e-8 * std::sqrt(2.4e-5 * k * substrate);
    const double top = test::Peak(scarce, 1).current;
    EXPECT_LT(top, 0.6 * plateau);
    EXPECT_LT(scarce.back().current, 0.6 * top);
    const double f = kFaraday / (kGasConstant * 298.15);
    const double total = 0.609 * kFaraday * 0.0707 * substrate * std::sqrt(2.4e-5 * f * 0.1);
    EXPECT_NEAR(top / total, 1, 0.05);
}

} // namespace
} // namespace redox::electrochem
