#include "instrument/DirectIoPort.h"

#include "instrument/DirectIo.h"
#include "instrument/ParportProbe.h"

#include <cerrno>
#include <cstring>

namespace redox {

namespace {
constexpr std::uint8_t kDirectionBit = 0x20;
}

DirectIoPort::~DirectIoPort()
{
#if REDOX_DIRECT_IO
    if (open_)
        ::ioperm(data_, 3, 0);
#endif
}

QString DirectIoPort::description() const
{
    return QStringLiteral("direct I/O");
}

bool DirectIoPort::open(QString *error)
{
    const QString none = QStringLiteral("no parallel port at address %1").arg(HexAddress(data_));
    if (!DirectIoAddressAllowed(data_)) {
        if (error)
            *error = none;
        return false;
    }
#if REDOX_DIRECT_IO
    if (::ioperm(data_, 3, 1) == 0) {
        open_ = true;
        return true;
    }
    if (error)
        *error = none + QStringLiteral("; direct I/O to it needs root rights");
#else
    if (error)
        *error = none;
#endif
    return false;
}

void DirectIoPort::write(std::uint16_t address, std::uint8_t value)
{
    if (!owns(address))
        return;
    if (address == data_ + 2 && !readMode_)
        value &= static_cast<std::uint8_t>(~kDirectionBit);
#if REDOX_DIRECT_IO
    ::outb(value, address);
#endif
}

std::uint8_t DirectIoPort::read(std::uint16_t address)
{
    if (!owns(address))
        return 0xFF;
#if REDOX_DIRECT_IO
    return ::inb(address);
#else
    return 0xFF;
#endif
}

} // namespace redox
