#include "instrument/sim/SimulatorSettings.h"

#include "common/NumberText.h"
#include "common/ProfileFile.h"

namespace redox::sim {

const QString SimulatorSettings::Section = QStringLiteral("Simulator");

namespace {

const QString CellKey = QStringLiteral("Cell");
const QString ResistanceKey = QStringLiteral("Resistance");
const QString CapacitanceKey = QStringLiteral("Capacitance");
const QString NoiseKey = QStringLiteral("Noise");
const QString BoardErrorsKey = QStringLiteral("Board errors");

} // namespace

void SimulatorSettings::load(const ProfileFile &file)
{
    const SimulatorSettings defaults;
    cell = file.ReadString(Section, CellKey, defaults.cell);
    resistance = file.ReadString(Section, ResistanceKey, defaults.resistance);
    capacitance = file.ReadString(Section, CapacitanceKey, defaults.capacitance);
    noise = file.ReadString(Section, NoiseKey, defaults.noise);
    boardErrors = file.ReadString(Section, BoardErrorsKey, defaults.boardErrors);
    redox.load(file, Section);
}

void SimulatorSettings::save(ProfileFile &file) const
{
    file.WriteString(Section, CellKey, cell);
    file.WriteString(Section, ResistanceKey, resistance);
    file.WriteString(Section, CapacitanceKey, capacitance);
    file.WriteString(Section, NoiseKey, noise);
    file.WriteString(Section, BoardErrorsKey, boardErrors);
    redox.save(file, Section);
}

double SimulatorSettings::noiseCounts() const
{
    return StrToFloat(noise);
}

bool SimulatorSettings::withBoardErrors() const
{
    return StrToFloat(boardErrors) != 0.0;
}

} // namespace redox::sim
