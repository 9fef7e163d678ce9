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

using test::Branches;
using test::HalfWidth;
using test::Peak;
using test::Split;
using test::Staircase;

constexpr double kArea = 0.0707, kCoverage = 1e-10, kTemperature = 298.15;

// A film alone at 400 mV: no couple in solution, no double layer, no
// resistance.
CellTexts Film(double electrons, const char *rateConstant, const char *alpha = "0.5")
{
    CellTexts t;
    t.cell = QStringLiteral("Adsorbed");
    t.redox.electrons = QString::number(electrons);
    t.redox.concentrationRed = QStringLiteral("0");
    t.redox.concentrationOx = QStringLiteral("0");
    t.redox.doubleLayer = QStringLiteral("0");
    t.redox.resistance = QStringLiteral("0");
    t.coverage = QStringLiteral("1e-10");
    t.filmPotential = QStringLiteral("400");
    t.filmRateConstant = QLatin1String(rateConstant);
    t.filmTransfer = QLatin1String(alpha);
    return t;
}

// Readings every `spacing`: dense enough to follow the film's relaxation
// after each step of the staircase, which a fast film finishes in
// microseconds.
Branches Sweep(const CellTexts &texts, double speed, double from, double to, double step,
               double spacing)
{
    auto cell = MakeCell(texts);
    Staircase s;
    s.start = from;
    s.vertex = to;
    s.step = step;
    s.speed = speed;
    s.spacing = spacing;
    return Split(s.run(*cell));
}

// With fast electron transfer the film follows Nernst: a symmetric peak of
// n^2 F^2 A Gamma v / (4 R T), at the formal potential on both branches,
// 90.6/n mV wide at half height.
TEST(AdsorbedFilm, FastTransferGivesTheIdealSurfaceWave)
{
    const struct {
        double electrons, speed;
        const char *rate; // 1/s
        double spacing;   // s
    } cases[] = {{1, 0.1, "1e4", 1e-6}, {1, 1, "1e5", 1e-7}, {2, 0.1, "1e4", 1e-6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.electrons << ", v " << c.speed);
        const Branches b = Sweep(Film(c.electrons, c.rate), c.speed, 0.15, 0.65, 0.0005, c.spacing);
        const double rt = kGasConstant * kTemperature;
        const double expected =
            c.electrons * c.electrons * kFaraday * kFaraday * kArea * kCoverage * c.speed / (4 * rt);
        const test::StaircasePoint anodic = Peak(b.forward, 1), cathodic = Peak(b.reverse, -1);
        EXPECT_NEAR(anodic.current / expected, 1, 0.01);
        EXPECT_NEAR(-cathodic.current / expected, 1, 0.01);
        EXPECT_LT(std::abs(anodic.potential - cathodic.potential), 0.001);
        EXPECT_NEAR(anodic.potential, 0.4, 0.001);
        const double width = 0.0906 / c.electrons; // 3.53 RT/(nF)
        EXPECT_NEAR(HalfWidth(b.forward, 1) / width, 1, 0.02);
        EXPECT_NEAR(HalfWidth(b.reverse, -1) / width, 1, 0.02);
    }
}

// Behind an uncompensated resistance the film charges like a capacitor
// through it, in a fraction of a millisecond; the readings still carry all
// its charge, and the wave keeps its height and place.
TEST(AdsorbedFilm, ThroughAResistanceTheFilmKeepsItsCharge)
{
    for (const char *resistance : {"10", "100"}) {
        SCOPED_TRACE(resistance);
        CellTexts t = Film(1, "1e5");
        t.redox.resistance = QLatin1String(resistance);
        const Branches b = Sweep(t, 0.1, 0.15, 0.65, 0.001, 1e-6);
        const double expected =
            kFaraday * kFaraday * kArea * kCoverage * 0.1 / (4 * kGasConstant * kTemperature);
        EXPECT_NEAR(Peak(b.forward, 1).current / expected, 1, 0.01);
        EXPECT_NEAR(-Peak(b.reverse, -1).current / expected, 1, 0.01);
        EXPECT_NEAR(Peak(b.forward, 1).potential, 0.4, 0.002);
    }
}

// Slow transfer: far apart, each peak sits where the rate of its direction
// equals alpha n F v / (R T) (Laviron, J. Electroanal. Chem. 101 (1979) 19):
//   Epa = E0 + RT/((1-a) nF) ln((1-a) nF v / (RT k)),
//   Epc = E0 - RT/(a nF) ln(a nF v / (RT k)).
TEST(AdsorbedFilm, SlowTransferSeparatesThePeaksAsLavironGives)
{
    const struct {
        double alpha, speed;
    } cases[] = {{0.5, 1}, {0.5, 10}, {0.5, 100}, {0.3, 10}, {0.7, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << ", v " << c.speed);
        const Branches b =
            Sweep(Film(1, "1", QByteArray::number(c.alpha).constData()), c.speed, -0.6, 1.4, 0.0005,
                                 0.0005 / c.speed / 10);
        const double f = kFaraday / (kGasConstant * kTemperature);
        const double ka = (1 - c.alpha) * f * c.speed, kc = c.alpha * f * c.speed;
        const double anodic = 0.4 + std::log(ka) / ((1 - c.alpha) * f);
        const double cathodic = 0.4 - std::log(kc) / (c.alpha * f);
        const double separation = Peak(b.forward, 1).potential - Peak(b.reverse, -1).potential;
        EXPECT_NEAR(separation, anodic - cathodic, 0.003);
        EXPECT_NEAR(Peak(b.forward, 1).potential, anodic, 0.003);
    }
}

} // namespace
} // namespace redox::electrochem
