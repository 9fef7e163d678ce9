#pragma once

#include "instrument/LptBackend.h"
#include "instrument/ParportProbe.h"
#include "instrument/PortAddress.h"

#include <QString>
#include <memory>

namespace redox {

// Access to the real parallel port, owned by the main window: opened at
// start-up, switched to read mode, closed at shut-down. It reaches the port
// whose data register is at dataAddress() through ppdev when a parport owns
// that address, otherwise by direct I/O where allowed. Accesses while no port
// is reachable are dropped and reads give 0xFF, so the instrument test shows
// the boards as not ready.
class PortDriver final : public PortIo
{
public:
    explicit PortDriver(PortEnvironment env = {});
    ~PortDriver() override;
    PortDriver(const PortDriver &) = delete;
    PortDriver &operator=(const PortDriver &) = delete;

    // True when the port at the current address could be reached; otherwise
    // lastError() says why. The driver stays open either way, so a later
    // address change tries again.
    bool Open();
    // Lets the control register's bit 5 turn the data lines to input.
    void SetLPTReadMode();
    // Releases the port; safe to call any number of times.
    void Close();
    // The port at the current address is claimed and usable.
    bool IsOpen() const { return backend_ != nullptr; }
    // One line for the operator; empty while the port is usable.
    const QString &lastError() const { return lastError_; }
    // Where the bytes go now ("/dev/parport0", "direct I/O"), empty when nowhere.
    QString description() const;

    // Which port: reopens when the address changes while the driver is open.
    void setDataAddress(std::uint16_t dataAddress);
    std::uint16_t dataAddress() const { return data_; }
    const PortEnvironment &environment() const { return env_; }

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

private:
    void attach();

    PortEnvironment env_;
    std::uint16_t data_ = kLpt1Address;
    bool driverOpen_ = false;
    bool readMode_ = false;
    std::unique_ptr<LptBackend> backend_;
    QString lastError_;
};

} // namespace redox
