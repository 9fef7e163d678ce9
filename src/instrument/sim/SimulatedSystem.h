#pragma once

#include "electrochem/Cell.h"
#include "instrument/PortIo.h"
#include "instrument/sim/BoardErrors.h"
#include "instrument/sim/BusDecoder.h"
#include "instrument/sim/ConverterBoard.h"
#include "instrument/sim/PotentiostatBoard.h"
#include "instrument/sim/TimeBase.h"
#include "instrument/sim/TimerBoard.h"

#include <array>
#include <memory>

namespace redox
{
class Clock;
}

namespace redox::sim
{

struct SimulatorSettings;

// The measurement system without hardware: the potentiostat, converter and
// timer boards of one instrument model, with a cell behind the electrodes,
// answering the parallel port's data register and control register exactly
// as the real boards answer the bus. Nothing in a port access allocates.
class SimulatedSystem final : public PortIo, private BoardRegisters, private AnalogInput
{
  public:
    enum class Board { Potentiostat, Converter, Timer };

    // With a real clock, the simulated time keeps step with it (see
    // TimeBase); without, it advances only with port operations.
    explicit SimulatedSystem(Clock *realClock = nullptr);
    ~SimulatedSystem() override;

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

    // Data-register address of the port the boards hang on (888, LPT1,
    // unless set); the control register is the one two above it.
    void setDataAddress(std::uint16_t address) { dataAddress_ = address; }
    std::uint16_t dataAddress() const { return dataAddress_; }

    // Instrument model 0-3 (others give 0). Changing it puts in that model's
    // boards, freshly switched on: potentiostat off, converter at zero,
    // timer stopped and cleared.
    void setModel(int model);
    int model() const { return model_; }

    // Never null; an open cell until set. A null cell means an open one.
    void setCell(std::unique_ptr<electrochem::Cell> cell);
    electrochem::Cell &cell() { return *cell_; }
    void setBoardErrors(bool present);
    bool boardErrorsPresent() const { return errorsPresent_; }
    const BoardErrors &boardErrors() const { return errors_; }
    void setNoise(double countsRms) { converter_.setNoise(countsRms); }
    void setBusyReads(int reads) { converter_.setBusyReads(reads); }
    // Cell, noise and board errors from the settings.
    void apply(const SimulatorSettings &settings);

    // A faulty board does not answer: its registers read 0xFF (the bus
    // lines float high) and writes to it are lost.
    void setBoardFault(Board board, bool faulty);

    TimeBase &time() { return time_; }
    const TimeBase &time() const { return time_; }

    const PotentiostatBoard &potentiostat() const { return potentiostat_; }
    const ConverterBoard &converter() const { return converter_; }
    const TimerBoard &timer() const { return timer_; }
    // The potential the D/A converter puts out now (V).
    double dacVolts() const;

  private:
    void writeRegister(std::uint8_t reg, std::uint8_t value) override;
    std::uint8_t readRegister(std::uint8_t reg) override;
    double sampleCounts() override;

    // Tells the cell what the potentiostat now does to it.
    void updateCell();

    TimeBase time_;
    BusDecoder decoder_;
    std::uint16_t dataAddress_ = 888;
    int model_ = 0;
    const BoardModel *boards_;
    PotentiostatBoard potentiostat_;
    ConverterBoard converter_;
    TimerBoard timer_;
    bool errorsPresent_ = true;
    BoardErrors errors_;
    std::array<bool, 3> faulty_{};
    std::unique_ptr<electrochem::Cell> cell_;
    bool cellConnected_ = false;
    double cellVolts_ = 0.0;
};

} // namespace redox::sim
