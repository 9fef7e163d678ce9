#pragma once

#include "instrument/LptBackend.h"

#include <cstdint>

namespace redox {

// A parallel port by direct I/O instructions (ioperm, outb, inb), for an
// address no ppdev device owns, such as a plug-in card at a custom address.
// Needs root rights (CAP_SYS_RAWIO); on builds without <sys/io.h> it never
// opens.
class DirectIoPort final : public LptBackend
{
public:
    explicit DirectIoPort(std::uint16_t dataAddress) : data_(dataAddress) {}
    ~DirectIoPort() override;
    DirectIoPort(const DirectIoPort &) = delete;
    DirectIoPort &operator=(const DirectIoPort &) = delete;

    bool open(QString *error) override;
    void setReadMode(bool on) override { readMode_ = on; }
    QString description() const override;

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

private:
    bool owns(std::uint16_t address) const
    {
        return open_ && address >= data_ && address - data_ <= 2;
    }

    std::uint16_t data_;
    bool open_ = false;
    bool readMode_ = false;
};

} // namespace redox
