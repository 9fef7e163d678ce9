#pragma once

#include "instrument/LptBackend.h"
#include "instrument/PortSystem.h"

#include <cstdint>
#include <memory>

namespace redox
{

class PpdevClaim;

// A parallel port through the Linux ppdev driver (/dev/parportN): needs no
// root, only membership of the lp group. The port stays claimed while this
// object lives. A port another program holds is not waited for: open() says
// so, and the claim is taken over by the first access after it comes through.
class PpdevPort final : public LptBackend
{
  public:
    PpdevPort(std::shared_ptr<PortSystem> system, QString devicePath, std::uint16_t dataAddress,
              int claimWaitMs);
    ~PpdevPort() override;
    PpdevPort(const PpdevPort &) = delete;
    PpdevPort &operator=(const PpdevPort &) = delete;

    bool open(QString *error) override;
    bool ready() override;
    bool waiting() const override { return claim_ != nullptr; }
    void setReadMode(bool on) override { readMode_ = on; }
    QString description() const override { return device_; }
    QString warning() const override;

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

  private:
    void adopt();
    void close();

    std::shared_ptr<PortSystem> system_;
    QString device_;
    std::uint16_t data_;
    int claimWaitMs_;
    std::shared_ptr<PpdevClaim> claim_;
    int fd_ = -1;
    bool readMode_ = false;
    bool dataInput_ = false;
    bool bidirectional_ = true;
};

} // namespace redox
