#pragma once

#include "instrument/PortIo.h"

#include <cstdint>

namespace redox::sim::simtest
{

// The two bus cycles and the register sequences of the instrument's
// operations, written out port write by port write, so that the simulator is
// tested against the protocol itself rather than against another part of
// the program.
class BusDriver
{
  public:
    explicit BusDriver(PortIo &port, std::uint16_t data = 888) : port_(port), data_(data) {}

    void write(std::uint8_t reg, std::uint8_t value)
    {
        port_.write(data_, reg);
        port_.write(control(), 4);
        port_.write(control(), 12);
        port_.write(data_, value);
        port_.write(control(), 8);
        port_.write(control(), 12);
    }

    std::uint8_t read(std::uint8_t reg)
    {
        port_.write(data_, reg);
        port_.write(control(), 4);
        port_.write(control(), 12);
        port_.write(control(), 46);
        port_.write(control(), 42);
        const std::uint8_t value = port_.read(data_);
        port_.write(control(), 12);
        return value;
    }

    static std::uint8_t potentiostatRegister(int model)
    {
        static constexpr std::uint8_t regs[] = {118, 116, 174, 174};
        return regs[model];
    }
    static std::uint8_t converterRegister(int model) { return model == 3 ? 140 : 148; }

    void setRange(int model, std::uint8_t value) { write(converterRegister(model) + 2, value); }
    void setDacCode(int model, int code)
    {
        write(converterRegister(model), static_cast<std::uint8_t>(code >> 8));
        write(converterRegister(model) + 1, static_cast<std::uint8_t>(code & 0xFF));
    }
    void setControl(int model, std::uint8_t word) { write(potentiostatRegister(model), word); }

    // One conversion as the current and potential readings make it: start
    // (not on model 3), poll the status until below 16 (at most 100 reads),
    // read the low byte. Returns 256 * last status + low byte.
    int convert(int model, int *statusReads = nullptr)
    {
        const std::uint8_t base = converterRegister(model);
        if (model != 3)
            write(base + 3, 0);
        std::uint8_t status = 0;
        int reads = 0;
        do {
            status = read(base + 1);
            ++reads;
        } while (status >= 16 && reads < 100);
        if (statusReads)
            *statusReads = reads;
        return 256 * status + read(base);
    }

    std::uint32_t count()
    {
        const std::uint32_t b0 = read(132);
        const std::uint32_t b1 = read(133);
        const std::uint32_t b2 = read(134);
        const std::uint32_t b3 = read(135);
        return b0 | b1 << 8 | b2 << 16 | b3 << 24;
    }

  private:
    std::uint16_t control() const { return static_cast<std::uint16_t>(data_ + 2); }

    PortIo &port_;
    std::uint16_t data_;
};

} // namespace redox::sim::simtest
