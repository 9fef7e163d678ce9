#pragma once

#include "instrument/sim/redox/RedoxSettings.h"

#include <QString>

namespace redox {
class ProfileFile;
}

namespace redox::sim {

// The simulated measurement system's settings, section "Simulator" of the
// settings file. Kept as the operator's texts, like every other setting; the
// numbers are read from them when the system is set up.
struct SimulatorSettings
{
    static const QString Section;

    // "Open", "Resistor", "RC" or "Redox".
    QString cell = QStringLiteral("Redox");
    QString resistance = QStringLiteral("10000");  // ohms
    QString capacitance = QStringLiteral("1e-6");  // farads
    QString noise = QStringLiteral("0.5");         // A/D counts rms
    QString boardErrors = QStringLiteral("1");     // 1: boards with zero and gain errors
    RedoxSettings redox;                           // the "Redox" cell's keys

    void load(const ProfileFile &file);
    void save(ProfileFile &file) const;

    double resistanceOhms() const;
    double capacitanceFarads() const;
    double noiseCounts() const;
    bool withBoardErrors() const;
};

} // namespace redox::sim
