#pragma once

#include <cstdint>

namespace redox::sim
{

// The boards' side of the register bus: one register write or read at a time.
class BoardRegisters
{
  public:
    virtual void writeRegister(std::uint8_t reg, std::uint8_t value) = 0;
    virtual std::uint8_t readRegister(std::uint8_t reg) = 0;

  protected:
    ~BoardRegisters() = default;
};

// Follows the parallel port's data and control register writes and turns the
// two bus cycles into register accesses:
//
//   write: D <- reg, C <- 4, C <- 12, D <- value, C <- 8, C <- 12
//   read:  D <- reg, C <- 4, C <- 12, C <- 46, C <- 42, read D, C <- 12
//
// Anything else abandons the cycle in progress without touching a register;
// a data write always offers a new register number, so the next well-formed
// cycle is understood whatever came before it. The board register is read on
// the read strobe (C <- 42): reading registers with side effects (the
// converter's status) happens once per cycle however often the port is read.
class BusDecoder
{
  public:
    explicit BusDecoder(BoardRegisters &bus) : bus_(bus) {}

    void writeData(std::uint8_t value);
    void writeControl(std::uint8_t value);
    std::uint8_t readData() const;

  private:
    enum class Phase {
        Idle,
        NumberOnLines, // D <- reg
        NumberSetup,   // C <- 4
        NumberTaken,   // C <- 12
        ValueOnLines,  // D <- value
        WriteStrobe,   // C <- 8
        ReadSelected,  // C <- 46
        ReadStrobe,    // C <- 42: the board drives the data lines
    };

    static constexpr std::uint8_t ControlIdle = 0x0C;
    static constexpr std::uint8_t ControlSelect = 0x04;
    static constexpr std::uint8_t ControlStrobe = 0x08;
    static constexpr std::uint8_t ControlReadSelect = 0x2E;
    static constexpr std::uint8_t ControlReadStrobe = 0x2A;
    static constexpr std::uint8_t ControlInput = 0x20;

    BoardRegisters &bus_;
    Phase phase_ = Phase::Idle;
    std::uint8_t control_ = ControlIdle;
    std::uint8_t lines_ = 0;
    std::uint8_t register_ = 0;
    std::uint8_t driven_ = 0xFF;
};

} // namespace redox::sim
