/*
 * Routes parallel-port accesses through the bus decoder to the chosen model's potentiostat,
 * converter and timer boards, and links those boards to the cell. Each port access advances the
 * time base. Each register write ends in updateCell, which applies the D/A potential while the
 * potentiostat drives the cell and disconnects it otherwise. Conversions call back into
 * sampleCounts, which turns the cell's current or open-circuit potential into counts through the
 * model's weights and the board errors.
 */
#include "instrument/sim/SimulatedSystem.h"

#include "electrochem/CellKinds.h"
#include "electrochem/OpenCell.h"
#include "instrument/sim/SimulatorSettings.h"

namespace redox::sim
{

namespace
{

constexpr std::uint8_t NoAnswer = 0xFF;

} // namespace

SimulatedSystem::SimulatedSystem(Clock *realClock)
    : time_(realClock), decoder_(*this), boards_(&ModelBoards(0)), converter_(*this), timer_(time_),
      cell_(std::make_unique<electrochem::OpenCell>())
{
    setModel(0);
}

SimulatedSystem::~SimulatedSystem() = default;

void SimulatedSystem::write(std::uint16_t address, std::uint8_t value)
{
    time_.operation();
    // Only the data register and the control register two above it are decoded; other addresses
    // are dropped, though the access still takes time.
    if (address == dataAddress_)
        decoder_.writeData(value);
    else if (address == static_cast<std::uint16_t>(dataAddress_ + 2))
        decoder_.writeControl(value);
}

std::uint8_t SimulatedSystem::read(std::uint16_t address)
{
    time_.operation();
    if (address == dataAddress_)
        return decoder_.readData();
    return NoAnswer;
}

void SimulatedSystem::setModel(int model)
{
    // Clamped here too, so model() and MakeBoardErrors see the same number as the boards.
    model_ = model >= 0 && model < ModelCount ? model : 0;
    boards_ = &ModelBoards(model_);
    potentiostat_.setModel(*boards_);
    converter_.setModel(*boards_);
    timer_.stop();
    timer_.reset();
    errors_ = MakeBoardErrors(model_, errorsPresent_);
    // setModel left the potentiostat in the model's off mode, so a cell that was driven is
    // disconnected here.
    updateCell();
}

void SimulatedSystem::setCell(std::unique_ptr<electrochem::Cell> cell)
{
    cell_ = cell ? std::move(cell) : std::make_unique<electrochem::OpenCell>();
    // The new cell starts disconnected, so updateCell connects it and applies the potential if the
    // potentiostat is driving.
    cellConnected_ = false;
    cellVolts_ = 0.0;
    updateCell();
}

void SimulatedSystem::setBoardErrors(bool present)
{
    errorsPresent_ = present;
    errors_ = MakeBoardErrors(model_, present);
    updateCell();
}

void SimulatedSystem::apply(const SimulatorSettings &settings)
{
    setCell(electrochem::MakeCell(settings));
    setNoise(settings.noiseCounts());
    setBoardErrors(settings.withBoardErrors());
}

void SimulatedSystem::setBoardFault(Board board, bool faulty)
{
    faulty_[static_cast<int>(board)] = faulty;
}

double SimulatedSystem::dacVolts() const
{
    const int range = converter_.dacRange();
    const RangeError &error = errors_.potential[range];
    // Example: code 2448 on range 0 with zero 2 and gain 1.01 gives (2448 - 2048 - 2) * 0.0025 *
    // 1.01, about 1.005 V.
    return (converter_.dacCode() - 2048 - error.zero) * DacWeights[range] * error.gain;
}

void SimulatedSystem::writeRegister(std::uint8_t reg, std::uint8_t value)
{
    const int converterOffset = reg - boards_->converterRegister;
    // With no start register, only offsets 0-2 belong to the converter; offset 3 falls to the
    // timer branch, which acts only on registers 132-134.
    const int converterRegisters = boards_->startRegister ? 4 : 3;
    if (reg == boards_->potentiostatRegister) {
        if (!faulty_[static_cast<int>(Board::Potentiostat)])
            potentiostat_.writeControl(value);
    } else if (converterOffset >= 0 && converterOffset < converterRegisters) {
        if (!faulty_[static_cast<int>(Board::Converter)])
            converter_.write(converterOffset, value);
    } else if (!faulty_[static_cast<int>(Board::Timer)]) {
        // Register 135 takes no command.
        if (reg == TimerStopRegister)
            timer_.stop();
        else if (reg == TimerStartRegister)
            timer_.start();
        else if (reg == TimerResetRegister)
            timer_.reset();
    }
    // This runs after every write, even to a faulty board, because a range or D/A change may move
    // the cell's potential.
    updateCell();
}

std::uint8_t SimulatedSystem::readRegister(std::uint8_t reg)
{
    const int converterOffset = reg - boards_->converterRegister;
    const int converterRegisters = boards_->startRegister ? 4 : 3;
    if (reg == boards_->potentiostatRegister) {
        if (!faulty_[static_cast<int>(Board::Potentiostat)])
            return potentiostat_.identification();
    } else if (converterOffset >= 0 && converterOffset < converterRegisters) {
        if (!faulty_[static_cast<int>(Board::Converter)])
            return converter_.read(converterOffset);
    } else if (reg >= TimerStopRegister && reg <= TimerTopRegister) {
        if (!faulty_[static_cast<int>(Board::Timer)])
            return timer_.countByte(reg - TimerStopRegister);
    }
    return NoAnswer;
}

double SimulatedSystem::sampleCounts()
{
    const double t = time_.seconds();
    const int adcRange = converter_.adcRange();
    if (potentiostat_.mode() == PotentiostatBoard::Mode::Meter) {
        const RangeError &error = errors_.meter[adcRange];
        return error.zero +
               cell_->openCircuitPotential(t) / (boards_->meterWeights[adcRange] * error.gain);
    }

    const int range = potentiostat_.currentRange();
    const RangeError &error = errors_.current[range];
    if (potentiostat_.mode() != PotentiostatBoard::Mode::Potentiostat)
        return error.zero;
    // The current output is scaled for the A/D's 2 V range; another A/D
    // range sees it larger or smaller.
    const double rangeGain =
        boards_->meterWeights[CurrentOutputMeterRange] / boards_->meterWeights[adcRange];
    double counts = cell_->current(t) / (boards_->currentWeights[range] * error.gain) * rangeGain;
    if (boards_->mirroredCurrent)
        counts = -counts;
    return error.zero + counts;
}

void SimulatedSystem::updateCell()
{
    const bool drive = potentiostat_.mode() == PotentiostatBoard::Mode::Potentiostat;
    if (!drive) {
        if (cellConnected_) {
            cell_->setConnected(time_.seconds(), false);
            cellConnected_ = false;
        }
        return;
    }
    const double volts = dacVolts();
    // An unchanged potential is skipped, so the cell hears only real changes even though every
    // register write calls this.
    if (cellConnected_ && volts == cellVolts_)
        return;
    const double t = time_.seconds();
    cell_->applyPotential(t, volts);
    cellVolts_ = volts;
    // The potential is applied before connecting, so the first connection already sees it.
    if (!cellConnected_) {
        cell_->setConnected(t, true);
        cellConnected_ = true;
    }
}

} // namespace redox::sim
