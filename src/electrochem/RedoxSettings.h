#pragma once

#include "electrochem/FieldCheck.h"
#include "electrochem/RedoxParameters.h"

#include <QString>
#include <array>

namespace redox::electrochem
{

// The redox couple's texts (keys in the simulator's section of the settings
// file), kept as the operator typed them, in the units the operator works in.
struct RedoxSettings {
    QString electrons = QStringLiteral("1");
    QString formalPotential = QStringLiteral("400"); // mV
    QString rateConstant = QStringLiteral("1");      // cm/s
    QString transferCoefficient = QStringLiteral("0.5");
    QString diffusionOx = QStringLiteral("2.4e-5");  // cm2/s
    QString diffusionRed = QStringLiteral("2.4e-5"); // cm2/s
    QString concentrationOx = QStringLiteral("0");   // mM
    QString concentrationRed = QStringLiteral("1");  // mM
    QString area = QStringLiteral("0.0707");         // cm2
    QString temperature = QStringLiteral("25");      // degrees Celsius
    QString doubleLayer = QStringLiteral("20");      // uF/cm2
    QString resistance = QStringLiteral("100");      // ohm, uncompensated

    struct Field {
        const char *key; // file key, also the field's name in messages
        const char *unit;
        QString RedoxSettings::*text;
        FieldRule rule;
    };
    static const std::array<Field, 12> &fields();

    // The numbers read as the program reads every number it is given (see
    // StrToFloat), converted to the cell's units. Values no cell can have are
    // left for the cell to replace.
    RedoxParameters parameters() const;

    bool operator==(const RedoxSettings &) const = default;
};

// The texts that read back as `p` to the last digit.
RedoxSettings SettingsOf(const RedoxParameters &p);

} // namespace redox::electrochem
