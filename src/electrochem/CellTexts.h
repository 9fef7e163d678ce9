#pragma once

#include "electrochem/RedoxSettings.h"

#include <QString>

namespace redox::electrochem
{

// The simulated cell as the operator describes it, every text as typed: the
// name of its kind and the texts of the fields of every kind, so that a
// change of kind loses nothing. Each kind reads the fields it has (see
// CellKinds).
struct CellTexts {
    QString cell = QStringLiteral("Redox");       // a kind's name
    QString resistance = QStringLiteral("10000"); // ohms
    QString capacitance = QStringLiteral("1e-6"); // farads
    RedoxSettings redox;                          // the couple's keys

    // The mechanisms' own values beside the couple's (see MechanismFields).
    QString coverage = QStringLiteral("1e-10");          // mol/cm2 held on the surface
    QString filmPotential = QStringLiteral("400");       // mV
    QString filmRateConstant = QStringLiteral("10000");  // 1/s
    QString filmTransfer = QStringLiteral("0.5");
    QString chemicalRate = QStringLiteral("1");          // 1/s
    QString equilibrium = QStringLiteral("0");           // 0: the step runs one way only
    QString catalyticRate = QStringLiteral("1000");      // L/(mol s)
    QString substrate = QStringLiteral("100");           // mM
    QString substrateDiffusion = QStringLiteral("1e-5"); // cm2/s
    QString secondPotential = QStringLiteral("600");     // mV
    QString secondRate = QStringLiteral("1");            // cm/s

    double resistanceOhms() const;
    double capacitanceFarads() const;
};

} // namespace redox::electrochem
