#pragma once

#include <cstdint>

namespace redox {

// One byte to or from one I/O address of the parallel port. Everything the
// instrument does reaches the port through this seam: the Linux ppdev device,
// direct I/O, the simulated measurement system and the recording test fake.
class PortIo
{
public:
    virtual ~PortIo() = default;
    virtual void write(std::uint16_t address, std::uint8_t value) = 0;
    virtual std::uint8_t read(std::uint16_t address) = 0;
};

} // namespace redox
