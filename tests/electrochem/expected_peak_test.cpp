#include "electrochem/CellKinds.h"
#include "electrochem/Constants.h"
#include "electrochem/ExpectedPeak.h"

#include <gtest/gtest.h>

#include <cmath>

namespace redox::electrochem
{
namespace
{

QString Amps(double a)
{
    return QString::number(a, 'g', 4) + QStringLiteral(" A");
}

CellTexts PresetNamed(const QString &name)
{
    for (const CellPreset &p : CellPresets()) {
        if (p.name == name) {
            CellTexts t;
            p.applyTo(t);
            return t;
        }
    }
    ADD_FAILURE() << name.toStdString();
    return {};
}

// Each kind's own expectation where its theory gives a number, with that
// number; a reason where none does. Before, every kind showed the plain
// couple's Randles-Sevcik peak, far off a film's or a catalytic plateau.
TEST(ExpectedPeak, EachKindStatesItsOwnExpectationOrWhyNone)
{
    const double speed = 0.1;
    const double f2 = kFaraday * kFaraday / (4 * kGasConstant * 298.15);
    // 0.1 nmol/cm2 on 0.0707 cm2; 0.1 mM catalyst, k 1e4 L/(mol s), 100 mM substrate.
    const double film = f2 * 0.0707 * 1e-10 * speed;
    const double plateau = kFaraday * 0.0707 * 0.1e-6 * std::sqrt(2.4e-5 * 1e7 * 100e-6);
    struct Case {
        const char *preset;
        QString contains;
    };
    const Case cases[] = {
        {"Adsorbed film, 0.1 nmol/cm2 (fast)", Amps(film)},
        {"Catalytic, substrate in excess (plateau)", Amps(plateau)},
        {"Catalytic, little substrate (it runs out)", QStringLiteral("not in excess")},
        {"EC, product decays at 1/s (reverse peak shrinks)", QStringLiteral("reverse peak")},
        {"CE, slow equilibrium K 0.001 (kinetic plateau)", QStringLiteral("No simple peak")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        const QString text = ExpectedPeakText(PresetNamed(QLatin1String(c.preset)), speed, Amps);
        EXPECT_TRUE(text.contains(c.contains)) << text.toStdString();
    }
    CellTexts ee;
    ee.cell = QStringLiteral("EE");
    EXPECT_TRUE(ExpectedPeakText(ee, speed, Amps).startsWith(QLatin1String("No single peak")));
    CellTexts resistor;
    resistor.cell = QStringLiteral("Resistor");
    EXPECT_TRUE(ExpectedPeakText(resistor, speed, Amps).isEmpty());
}

} // namespace
} // namespace redox::electrochem
