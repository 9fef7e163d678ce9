/*
 * Describes the couple's twelve parameters in one table of key, unit, member and check, and uses
 * it to load, save, convert and validate the operator's texts. load and save walk the table, so a
 * new row is also a new key in the file. parameters() turns the texts into the units the model
 * works in. StrictNumber and ParameterProblem give the message for a bad entry, or an empty text
 * when the entry is acceptable.
 */
#include "instrument/sim/redox/RedoxSettings.h"

#include "common/NumberText.h"
#include "common/ProfileFile.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace redox::sim
{

const std::array<RedoxSettings::Field, 12> &RedoxSettings::fields()
{
    using R = RedoxSettings;
    // The row order is the key order in the file; member pointers let one loop reach each text
    // field.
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

void RedoxSettings::load(const ProfileFile &file, const QString &section)
{
    const RedoxSettings defaults;
    for (const Field &f : fields())
        this->*f.text = file.ReadString(section, QLatin1String(f.key), defaults.*f.text);
}

void RedoxSettings::save(ProfileFile &file, const QString &section) const
{
    for (const Field &f : fields())
        file.WriteString(section, QLatin1String(f.key), this->*f.text);
}

RedoxParameters RedoxSettings::parameters() const
{
    RedoxParameters p;
    p.electrons = StrToFloat(electrons);
    // mV to V: "230" gives 0.23.
    p.formalPotential = StrToFloat(formalPotential) * 1e-3;
    p.rateConstant = StrToFloat(rateConstant);
    p.transferCoefficient = StrToFloat(transferCoefficient);
    p.diffusionOx = StrToFloat(diffusionOx);
    p.diffusionRed = StrToFloat(diffusionRed);
    // mM to mol/cm3: 1 mM is 1e-3 mol/L, or 1e-6 mol per cm3.
    p.concentrationOx = StrToFloat(concentrationOx) * 1e-6;
    p.concentrationRed = StrToFloat(concentrationRed) * 1e-6;
    p.area = StrToFloat(area);
    // Celsius to kelvin: "25" gives 298.15.
    p.temperature = StrToFloat(temperature) + 273.15;
    // uF/cm2 to F/cm2.
    p.doubleLayer = StrToFloat(doubleLayer) * 1e-6;
    p.resistance = StrToFloat(resistance);
    return p;
}

bool StrictNumber(const QString &text, double *value)
{
    // Plain decimals with an optional sign and exponent: "1e-5", ".5" and "3." pass; "1,5",
    // "0x10", "inf" and an empty text fail.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return false;
    bool ok = false;
    // The C locale makes the point the decimal separator whatever the system's language.
    const double v = QLocale::c().toDouble(t, &ok);
    // A value such as "1e999" fits the pattern but is too large for a double; it is rejected here.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

QString ParameterProblem(const QString &name, const QString &unit, RedoxSettings::Rule rule,
                         const QString &text)
{
    using Rule = RedoxSettings::Rule;
    double v = 0;
    if (!StrictNumber(text, &v))
        return QStringLiteral("%1: \"%2\" is not a number.").arg(name, text.trimmed());
    // The unit appears only in the messages for Positive and AboveAbsoluteZero, e.g. "D ox must be
    // greater than 0 cm2/s.".
    const QString inUnit = unit.isEmpty() ? QString() : QStringLiteral(" ") + unit;
    switch (rule) {
    case Rule::Any:
        break;
    case Rule::NonNegative:
        if (v < 0)
            return QStringLiteral("%1 must not be negative.").arg(name);
        break;
    case Rule::Positive:
        if (v <= 0)
            return QStringLiteral("%1 must be greater than 0%2.").arg(name, inUnit);
        break;
    case Rule::Fraction:
        if (v < 0 || v > 1)
            return QStringLiteral("%1 must lie between 0 and 1.").arg(name);
        break;
    case Rule::AboveAbsoluteZero:
        // -273.15 itself is rejected as well.
        if (v <= -273.15)
            return QStringLiteral("%1 must be above -273.15%2.").arg(name, inUnit);
        break;
    }
    return QString();
}

} // namespace redox::sim
