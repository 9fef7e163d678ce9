/*
 * Reads and writes the simulator's settings as texts under one section of the profile file, in a
 * fixed key order: cell kind, the dummy-cell fields, noise, board errors, then the couple's
 * fields. A key missing from the file takes the value of a default-constructed SimulatorSettings.
 * Noise and board errors stay texts and are turned into numbers only when asked for.
 */
#include "instrument/sim/SimulatorSettings.h"

#include "common/NumberText.h"
#include "common/ProfileFile.h"
#include "electrochem/CellKinds.h"

namespace redox::sim {

const QString SimulatorSettings::Section = QStringLiteral("Simulator");

namespace {

const QString CellKey = QStringLiteral("Cell");
const QString NoiseKey = QStringLiteral("Noise");
const QString BoardErrorsKey = QStringLiteral("Board errors");

} // namespace

// The dummy cells' keys come before the boards' and the couples' after them,
// where they have always been in the file.
void SimulatorSettings::load(const ProfileFile &file)
{
    // Supplies each key's fallback, so a file without the key gets the declared default rather
    // than an empty text.
    const SimulatorSettings defaults;
    // f.in gives the field's text in whichever object it is handed, so one field description both
    // reads the default and writes into this object.
    auto read = [&](const std::vector<electrochem::CellField> &fields) {
        for (const electrochem::CellField &f : fields)
            f.in(*this) = file.ReadString(Section, QLatin1String(f.key), f.in(defaults));
    };
    cell = file.ReadString(Section, CellKey, defaults.cell);
    read(electrochem::KindFields(false));
    noise = file.ReadString(Section, NoiseKey, defaults.noise);
    boardErrors = file.ReadString(Section, BoardErrorsKey, defaults.boardErrors);
    read(electrochem::KindFields(true));
}

void SimulatorSettings::save(ProfileFile &file) const
{
    auto write = [&](const std::vector<electrochem::CellField> &fields) {
        for (const electrochem::CellField &f : fields)
            file.WriteString(Section, QLatin1String(f.key), f.in(*this));
    };
    file.WriteString(Section, CellKey, cell);
    write(electrochem::KindFields(false));
    file.WriteString(Section, NoiseKey, noise);
    file.WriteString(Section, BoardErrorsKey, boardErrors);
    write(electrochem::KindFields(true));
}

double SimulatorSettings::noiseCounts() const
{
    return StrToFloat(noise);
}

bool SimulatorSettings::withBoardErrors() const
{
    // Any nonzero number turns the errors on, e.g. "1" or "2"; "0" turns them off.
    return StrToFloat(boardErrors) != 0.0;
}

} // namespace redox::sim
