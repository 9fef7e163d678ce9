/*
 * Registers the Redox cell kind: the couple's fields, three presets built from settings texts, and
 * a factory that turns entered texts into a RedoxCell.
 */
#include "electrochem/CellKind.h"
#include "electrochem/RedoxCell.h"

namespace redox::electrochem
{

namespace
{

// Every preset names the Redox kind and sets only its redox texts; all other texts in the preset
// stay at their defaults.
CellPreset couple(const char *name, const RedoxSettings &redox)
{
    CellPreset p{QLatin1String(name), QStringLiteral("Redox"), {}};
    p.texts.redox = redox;
    return p;
}

// Fields not set here keep what a default RedoxSettings holds.
RedoxSettings ferricyanide()
{
    // Hexacyanoferrate(II/III) in KCl at glassy carbon: slow electron transfer.
    RedoxSettings r;
    r.formalPotential = QStringLiteral("230");
    r.rateConstant = QStringLiteral("0.01");
    r.diffusionOx = QStringLiteral("7.2e-6");
    r.diffusionRed = QStringLiteral("6.7e-6");
    r.doubleLayer = QStringLiteral("25");
    r.resistance = QStringLiteral("150");
    return r;
}

// Only potential, rate constant and the two diffusion coefficients are set, so double layer and
// resistance keep the defaults.
RedoxSettings irreversible()
{
    RedoxSettings r;
    r.formalPotential = QStringLiteral("200");
    r.rateConstant = QStringLiteral("1e-5");
    r.diffusionOx = QStringLiteral("1e-5");
    r.diffusionRed = QStringLiteral("1e-5");
    return r;
}

} // namespace

// A redox couple O + n e <=> R in still solution (see RedoxCell).
CellKind RedoxKind()
{
    return {QStringLiteral("Redox"),
            CoupleFields(),
            {couple("Ferrocene, 1 mM (fast couple)", RedoxSettings{}),
             couple("Ferrocyanide on glassy carbon (slow, k0 0.01 cm/s)", ferricyanide()),
             couple("Irreversible couple (k0 1e-5 cm/s)", irreversible())},
            [](const CellTexts &t) -> std::unique_ptr<Cell> {
                // Only the redox part of the texts is read; any other texts are ignored by this
                // kind.
                return std::make_unique<RedoxCell>(t.redox.parameters());
            }};
}

} // namespace redox::electrochem
