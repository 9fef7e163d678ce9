#pragma once

#include "instrument/LptBackend.h"
#include "instrument/PortSystem.h"

#include <cstdint>
#include <memory>

namespace redox
{

// A parallel port by direct I/O instructions (ioperm, outb, inb), for a port
// the kernel has no ppdev device for. Only addresses the kernel lists as a
// parallel port in `ioportsPath`, or the three standard bases, are touched.
// Needs CAP_SYS_RAWIO (root) and a kernel that allows port I/O.
class DirectIoPort final : public LptBackend
{
  public:
    DirectIoPort(std::shared_ptr<PortSystem> system, std::uint16_t dataAddress,
                 QString ioportsPath);
    ~DirectIoPort() override;
    DirectIoPort(const DirectIoPort &) = delete;
    DirectIoPort &operator=(const DirectIoPort &) = delete;

    bool open(QString *error) override;
    bool ready() override { return open_; }
    void setReadMode(bool on) override { readMode_ = on; }
    QString description() const override;
    QString warning() const override;

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

  private:
    bool owns(std::uint16_t address) const
    {
        return open_ && address >= data_ && address - data_ <= 2;
    }
    QString iopermError(int negativeErrno) const;
    void enterPs2Mode(bool ecrAllowed);
    bool dataLinesTurnToInput();

    std::shared_ptr<PortSystem> system_;
    std::uint16_t data_;
    QString ioportsPath_;
    bool open_ = false;
    bool ecrOpen_ = false;
    bool readMode_ = false;
    bool bidirectional_ = true;
};

} // namespace redox
