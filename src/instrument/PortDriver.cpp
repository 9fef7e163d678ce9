#include "instrument/PortDriver.h"

#include "instrument/DirectIoPort.h"
#include "instrument/PpdevPort.h"

namespace redox {

namespace {
const QString kClosed = QStringLiteral("the port driver is not open");
}

PortDriver::PortDriver(PortEnvironment env) : env_(std::move(env)), lastError_(kClosed) {}

PortDriver::~PortDriver()
{
    Close();
}

bool PortDriver::Open()
{
    driverOpen_ = true;
    attach();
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

QString PortDriver::description() const
{
    return backend_ ? backend_->description() : QString();
}

void PortDriver::setDataAddress(std::uint16_t dataAddress)
{
    if (dataAddress == data_ && (backend_ || !driverOpen_))
        return;
    data_ = dataAddress;
    if (driverOpen_)
        attach();
}

void PortDriver::attach()
{
    backend_.reset();
    std::unique_ptr<LptBackend> port;
    if (const auto number = FindParportByBase(data_, env_))
        port = std::make_unique<PpdevPort>(ParportDevicePath(*number, env_), data_);
    else if (env_.directIo && DirectIoSupported())
        port = std::make_unique<DirectIoPort>(data_);

    if (!port) {
        lastError_ = PortProblem(data_, env_);
        return;
    }
    QString error;
    if (!port->open(&error)) {
        // The probe names the usual causes (missing node, lp group) better
        // than the failing call does.
        const QString problem = PortProblem(data_, env_);
        lastError_ = problem.isEmpty() ? error : problem;
        return;
    }
    port->setReadMode(readMode_);
    backend_ = std::move(port);
    lastError_.clear();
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
