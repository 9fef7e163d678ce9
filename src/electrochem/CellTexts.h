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

    double resistanceOhms() const;
    double capacitanceFarads() const;
};

} // namespace redox::electrochem
