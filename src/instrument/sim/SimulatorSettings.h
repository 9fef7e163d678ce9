#pragma once

#include "electrochem/CellTexts.h"

#include <QString>

namespace redox {
class ProfileFile;
}

namespace redox::sim {

// The simulated measurement system's settings, section "Simulator" of the
// settings file: the cell behind the electrodes (its kind's name is one of
// electrochem::CellKinds) and the boards' noise and errors. Kept as the
// operator's texts, like every other setting; the numbers are read from them
// when the system is set up.
struct SimulatorSettings : electrochem::CellTexts {
    static const QString Section;

    QString noise = QStringLiteral("0.5");         // A/D counts rms
    QString boardErrors = QStringLiteral("1");     // 1: boards with zero and gain errors

    void load(const ProfileFile &file);
    void save(ProfileFile &file) const;

    double noiseCounts() const;
    bool withBoardErrors() const;
};

} // namespace redox::sim
