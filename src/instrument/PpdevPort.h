#pragma once

#include "instrument/LptBackend.h"

#include <cstdint>

namespace redox {

// A parallel port through the Linux ppdev driver (/dev/parportN): needs no
// root, only membership of the lp group. The port stays claimed while open.
class PpdevPort final : public LptBackend
{
public:
    PpdevPort(QString devicePath, std::uint16_t dataAddress);
    ~PpdevPort() override;
    PpdevPort(const PpdevPort &) = delete;
    PpdevPort &operator=(const PpdevPort &) = delete;

    bool open(QString *error) override;
    void setReadMode(bool on) override { readMode_ = on; }
    QString description() const override { return device_; }

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

private:
    void close();

    QString device_;
    std::uint16_t data_;
    int fd_ = -1;
    bool readMode_ = false;
    bool dataInput_ = false;
};

} // namespace redox
