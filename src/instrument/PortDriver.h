#pragma once

#include "instrument/LptBackend.h"
#include "instrument/ParportProbe.h"
#include "instrument/PortAddress.h"

#include <QString>
#include <memory>

namespace redox
{

// Access to the real parallel port, owned by the main window. It holds a
// port only while the operator has one chosen: setDataAddress() chooses and
// claims the port whose data register is at that address, through ppdev
// when a parport owns it, otherwise by direct I/O where allowed; Release()
// hands it back. Accesses while no port is reachable are dropped and reads
// give 0xFF, so the instrument test shows the boards as not ready.
class PortDriver final : public PortIo
{
  public:
    explicit PortDriver(PortEnvironment env = {});
    ~PortDriver() override;
    PortDriver(const PortDriver &) = delete;
    PortDriver &operator=(const PortDriver &) = delete;

    // Readies the driver at start-up; a port is claimed only once one is
    // chosen. True when the chosen port could be reached.
    bool Open();
    // Lets the control register's bit 5 turn the data lines to input.
    void SetLPTReadMode();
    // Releases the port; safe to call any number of times.
    void Close();
    // The chosen port is claimed and usable. A port that was in use by
    // another program is taken over here once it is free.
    bool IsOpen();
    // One line for the operator; empty while the port is usable.
    QString lastError();
    // What to fix on a usable port (a one-way port); empty when nothing.
    QString warning();
    // Where the bytes go now ("/dev/parport0", "direct I/O"), empty when nowhere.
    QString description() const;

    // Chooses the port at `dataAddress` and claims it while the driver is
    // open; a port already held at that address is kept.
    void setDataAddress(std::uint16_t dataAddress);
    std::uint16_t dataAddress() const { return data_; }
    // No real port is chosen (the simulator is): the port is handed back so
    // that other programs can use it.
    void Release();
    // The operator's choice cannot be used: nothing is claimed and `reason`
    // is what lastError() says.
    void Refuse(const QString &reason);
    const PortEnvironment &environment() const { return env_; }

    void write(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t read(std::uint16_t address) override;

  private:
    void attach();

    PortEnvironment env_;
    std::uint16_t data_ = kLpt1Address;
    bool driverOpen_ = false;
    bool chosen_ = false;
    bool readMode_ = false;
    std::unique_ptr<LptBackend> backend_;
    QString lastError_;
};

} // namespace redox
