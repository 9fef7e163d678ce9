#pragma once

#include "instrument/PortAddress.h"
#include "instrument/PortIo.h"

#include <cstdint>

namespace redox {

// The measurement system's 8-bit register bus on a parallel port: a register
// number is latched from the data lines, then one byte is written or read.
// This class knows the port cycles and nothing of what the registers mean.
// No cycle allocates, waits or polls: the run reads currents back to back.
class RegisterBus
{
public:
    explicit RegisterBus(PortIo &port) : port_(&port) {}

    void setPort(PortIo &port) { port_ = &port; }
    PortIo &port() const { return *port_; }

    void setDataAddress(std::uint16_t data)
    {
        data_ = data;
        control_ = ControlAddress(data);
    }
    std::uint16_t dataAddress() const { return data_; }
    std::uint16_t controlAddress() const { return control_; }

    // Control-register values of the cycles (bit 5 turns the data lines to
    // input; Init low strobes).
    static constexpr std::uint8_t kIdle = 0x0C;
    static constexpr std::uint8_t kSelect = 0x04;
    static constexpr std::uint8_t kWriteStrobe = 0x08;
    static constexpr std::uint8_t kReadSelect = 0x2E;
    static constexpr std::uint8_t kReadStrobe = 0x2A;

    void write(std::uint8_t reg, std::uint8_t value)
    {
        PortIo &p = *port_;
        p.write(data_, reg);
        p.write(control_, kSelect);
        p.write(control_, kIdle);
        p.write(data_, value);
        p.write(control_, kWriteStrobe);
        p.write(control_, kIdle);
    }

    std::uint8_t read(std::uint8_t reg)
    {
        PortIo &p = *port_;
        p.write(data_, reg);
        p.write(control_, kSelect);
        p.write(control_, kIdle);
        p.write(control_, kReadSelect);
        p.write(control_, kReadStrobe);
        const std::uint8_t value = p.read(data_);
        p.write(control_, kIdle);
        return value;
    }

private:
    PortIo *port_;
    std::uint16_t data_ = 0;
    std::uint16_t control_ = 2;
};

} // namespace redox
