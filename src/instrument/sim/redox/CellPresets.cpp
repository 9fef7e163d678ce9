/*
 * Defines the fixed list of ready-made cells, and how each is copied into SimulatorSettings or
 * recognised in them. applyTo overwrites the cell kind and only the fields that kind uses. matches
 * compares the kind ignoring case and surrounding spaces, then compares the same fields. The list
 * is built on the first call and kept for the rest of the run.
 */
#include "instrument/sim/redox/CellPresets.h"

namespace redox::sim
{

namespace
{

bool isType(const QString &text, const QString &type)
{
    // " Redox " and "redox" both match "Redox".
    return text.trimmed().compare(type, Qt::CaseInsensitive) == 0;
}

// Fields not set here keep their RedoxSettings defaults.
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

// Only the potential, rate and diffusion are set; concentrations, double layer and resistance keep
// their defaults.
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

void CellPreset::applyTo(SimulatorSettings &settings) const
{
    settings.cell = cell;
    if (cell == QLatin1String("Redox"))
        settings.redox = redox;
    if (cell == QLatin1String("Resistor") || cell == QLatin1String("RC"))
        settings.resistance = resistance;
    if (cell == QLatin1String("RC"))
        settings.capacitance = capacitance;
}

bool CellPreset::matches(const SimulatorSettings &settings) const
{
    if (!isType(settings.cell, cell))
        return false;
    // Compared as a whole, without the trimming applied to the dummy-cell texts below.
    if (cell == QLatin1String("Redox"))
        return settings.redox == redox;
    if (cell == QLatin1String("Resistor"))
        return settings.resistance.trimmed() == resistance;
    if (cell == QLatin1String("RC"))
        return settings.resistance.trimmed() == resistance &&
               settings.capacitance.trimmed() == capacitance;
    // Any other kind uses none of these fields, so the kind alone decides.
    return true;
}

const std::vector<CellPreset> &CellPresets()
{
    // Each entry is name, cell kind, resistance, capacitance and redox settings; empty braces
    // leave a text empty or the couple at its defaults, as in the first entry.
    static const std::vector<CellPreset> presets = {
        {QStringLiteral("Ferrocene, 1 mM (fast couple)"),
         QStringLiteral("Redox"),
         {},
         {},
         RedoxSettings{}},
        {QStringLiteral("Ferrocyanide on glassy carbon (slow, k0 0.01 cm/s)"),
         QStringLiteral("Redox"),
         {},
         {},
         ferricyanide()},
        {QStringLiteral("Irreversible couple (k0 1e-5 cm/s)"),
         QStringLiteral("Redox"),
         {},
         {},
         irreversible()},
        {QStringLiteral("10 kohm resistor"),
         QStringLiteral("Resistor"),
         QStringLiteral("10000"),
         {},
         {}},
        {QStringLiteral("RC dummy cell (1 kohm, 10 uF)"),
         QStringLiteral("RC"),
         QStringLiteral("1000"),
         QStringLiteral("1e-5"),
         {}},
    };
    return presets;
}

} // namespace redox::sim
