/*
 * Keeps one real parallel-port backend behind the PortIo interface, created only while the driver
 * is open and an address is chosen. Open() and setDataAddress() lead into attach(), which uses
 * ppdev when FindParportByBase finds a parport at the data address, or else direct I/O when the
 * environment allows it and DirectIoSupported() says yes. lastError_ is updated by each of these
 * calls and is shown only while IsOpen() is false.
 */
#include "instrument/PortDriver.h"

#include "instrument/DirectIoPort.h"
#include "instrument/PpdevPort.h"

namespace redox
{

namespace
{
const QString kClosed = QStringLiteral("the port driver is not open");
const QString kNotChosen = QStringLiteral("no port chosen");
} // namespace

// lastError_ starts as the closed message, so lastError() has a reason to show even before Open().
PortDriver::PortDriver(PortEnvironment env) : env_(std::move(env)), lastError_(kClosed) {}

PortDriver::~PortDriver()
{
    Close();
}

bool PortDriver::Open()
{
    driverOpen_ = true;
    if (chosen_ && !backend_)
        attach();
    else if (!chosen_)
        lastError_ = kNotChosen;
    return IsOpen();
}

void PortDriver::SetLPTReadMode()
{
    readMode_ = true;
    if (backend_)
        backend_->setReadMode(true);
}

void PortDriver::Close()
{
    backend_.reset();
    driverOpen_ = false;
    lastError_ = kClosed;
}

bool PortDriver::IsOpen()
{
    return backend_ && backend_->ready();
}

QString PortDriver::lastError()
{
    return IsOpen() ? QString() : lastError_;
}

QString PortDriver::warning()
{
    return IsOpen() ? backend_->warning() : QString();
}

QString PortDriver::description() const
{
    return backend_ ? backend_->description() : QString();
}

void PortDriver::setDataAddress(std::uint16_t dataAddress)
{
    // The same address is not claimed again while a backend holds it or while the driver is
    // closed; with the driver open but no backend (an earlier attach failed), choosing the same
    // address tries again.
    if (chosen_ && dataAddress == data_ && (backend_ || !driverOpen_))
        return;
    data_ = dataAddress;
    chosen_ = true;
    if (driverOpen_)
        attach();
}

void PortDriver::Release()
{
    backend_.reset();
    chosen_ = false;
    // The message matches the state: "no port chosen" while the driver is open, "not open"
    // otherwise.
    lastError_ = driverOpen_ ? kNotChosen : kClosed;
}

void PortDriver::Refuse(const QString &reason)
{
    Release();
    lastError_ = reason;
}

void PortDriver::attach()
{
    // The old backend is destroyed before the new one opens, so a claim it holds on the same
    // device is given up first.
    backend_.reset();
    std::unique_ptr<LptBackend> port;
    const auto number = FindParportByBase(data_, env_);
    if (number)
        port = std::make_unique<PpdevPort>(env_.system, ParportDevicePath(*number, env_), data_,
                                           env_.claimWaitMs);
    else if (env_.directIo && DirectIoSupported())
        port = std::make_unique<DirectIoPort>(env_.system, data_, env_.ioportsPath);

    if (!port) {
        lastError_ = PortProblem(data_, env_);
        return;
    }
    QString error;
    const bool opened = port->open(&error);
    // A ppdev port still waiting for another program is kept: it is not ready yet, but its ready()
    // adopts the claim once it comes through.
    if (!opened && !port->waiting()) {
        // For ppdev the probe names the usual causes (missing node, lp
        // group) better than the failing call does.
        const QString problem = number ? PortProblem(data_, env_) : QString();
        lastError_ = problem.isEmpty() ? error : problem;
        return;
    }
    port->setReadMode(readMode_);
    backend_ = std::move(port);
    // For a waiting port this is the "in use" text from open(). It is shown only while IsOpen() is
    // false.
    lastError_ = error;
}

void PortDriver::write(std::uint16_t address, std::uint8_t value)
{
    if (backend_)
        backend_->write(address, value);
}

std::uint8_t PortDriver::read(std::uint16_t address)
{
    return backend_ ? backend_->read(address) : 0xFF;
}

} // namespace redox
