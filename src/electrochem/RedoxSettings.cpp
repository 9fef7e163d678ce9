/*
 * Maps the operator's text fields to RedoxParameters and back, converting between display units
 * and the cell's units: mV to V, mM to mol/cm3, degrees Celsius to kelvin, and uF/cm2 to F/cm2.
 * fields() lists each text member with its file key, unit and validation rule.
 */
#include "electrochem/RedoxSettings.h"

#include "common/NumberText.h"

namespace redox::electrochem
{

const std::array<RedoxSettings::Field, 12> &RedoxSettings::fields()
{
    using R = RedoxSettings;
    using Rule = FieldRule;
    // Built on the first call, with one entry per text member in declaration order.
    static const std::array<Field, 12> table = {{
        {"Electrons", "", &R::electrons, Rule::Positive},
        {"Formal potential", "mV", &R::formalPotential, Rule::Any},
        {"Rate constant", "cm/s", &R::rateConstant, Rule::NonNegative},
        {"Transfer coefficient", "", &R::transferCoefficient, Rule::Fraction},
        {"D ox", "cm2/s", &R::diffusionOx, Rule::Positive},
        {"D red", "cm2/s", &R::diffusionRed, Rule::Positive},
        {"C ox", "mM", &R::concentrationOx, Rule::NonNegative},
        {"C red", "mM", &R::concentrationRed, Rule::NonNegative},
        {"Area", "cm2", &R::area, Rule::Positive},
        {"Temperature", "\u00B0C", &R::temperature, Rule::AboveAbsoluteZero},
        {"Double layer", "uF/cm2", &R::doubleLayer, Rule::NonNegative},
        {"Uncompensated resistance", "ohm", &R::resistance, Rule::NonNegative},
    }};
    return table;
}

RedoxParameters RedoxSettings::parameters() const
{
    RedoxParameters p;
    p.electrons = StrToFloat(electrons);
    p.formalPotential = StrToFloat(formalPotential) * 1e-3;
    p.rateConstant = StrToFloat(rateConstant);
    p.transferCoefficient = StrToFloat(transferCoefficient);
    p.diffusionOx = StrToFloat(diffusionOx);
    p.diffusionRed = StrToFloat(diffusionRed);
    // 1 mM is 1e-6 mol/cm3, so 2.5 typed here gives 2.5e-6.
    p.concentrationOx = StrToFloat(concentrationOx) * 1e-6;
    p.concentrationRed = StrToFloat(concentrationRed) * 1e-6;
    p.area = StrToFloat(area);
    // Converted without any range check; for example, 25 gives 298.15 K.
    p.temperature = StrToFloat(temperature) + 273.15;
    p.doubleLayer = StrToFloat(doubleLayer) * 1e-6;
    p.resistance = StrToFloat(resistance);
    return p;
}

RedoxSettings SettingsOf(const RedoxParameters &p)
{
    // 17 significant digits are enough for a double's text to parse back to the same double.
    const auto text = [](double v) { return QString::number(v, 'g', 17); };
    RedoxSettings s;
    s.electrons = text(p.electrons);
    s.formalPotential = text(p.formalPotential * 1e3);
    s.rateConstant = text(p.rateConstant);
    s.transferCoefficient = text(p.transferCoefficient);
    s.diffusionOx = text(p.diffusionOx);
    s.diffusionRed = text(p.diffusionRed);
    s.concentrationOx = text(p.concentrationOx * 1e6);
    s.concentrationRed = text(p.concentrationRed * 1e6);
    s.area = text(p.area);
    s.temperature = text(p.temperature - 273.15);
    s.doubleLayer = text(p.doubleLayer * 1e6);
    s.resistance = text(p.resistance);
    return s;
}

} // namespace redox::electrochem
