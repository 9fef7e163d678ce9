#include "instrument/PpdevPort.h"

#include "instrument/PpdevControl.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace redox {

PpdevPort::PpdevPort(QString devicePath, std::uint16_t dataAddress)
    : device_(std::move(devicePath)), data_(dataAddress)
{
}

PpdevPort::~PpdevPort()
{
    close();
}

bool PpdevPort::open(QString *error)
{
    close();
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        close();
        return false;
    };
    fd_ = ::open(QFile::encodeName(device_).constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
        const int err = errno;
        return fail(QStringLiteral("%1 cannot be opened: %2")
                        .arg(device_, QString::fromLocal8Bit(std::strerror(err))));
    }
    if (::ioctl(fd_, PPCLAIM) != 0) {
        const int err = errno;
        if (err == ENOTTY || err == EINVAL)
            return fail(QStringLiteral("%1 is not a parallel port device").arg(device_));
        return fail(QStringLiteral("%1 cannot be claimed: %2")
                        .arg(device_, QString::fromLocal8Bit(std::strerror(err))));
    }
    int forward = 0;
    ::ioctl(fd_, PPDATADIR, &forward);
    dataInput_ = false;
    return true;
}

void PpdevPort::close()
{
    if (fd_ < 0)
        return;
    int forward = 0;
    ::ioctl(fd_, PPDATADIR, &forward);
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
    fd_ = -1;
}

void PpdevPort::write(std::uint16_t address, std::uint8_t value)
{
    if (fd_ < 0)
        return;
    if (address == data_) {
        ::ioctl(fd_, PPWDATA, &value);
        return;
    }
    if (address != static_cast<std::uint16_t>(data_ + 2))
        return;
    const PpdevOps ops = PpdevControlOps(value, dataInput_, readMode_);
    for (int n = 0; n < ops.count; ++n) {
        const PpdevOp &op = ops.ops[n];
        if (op.kind == PpdevOp::WriteControl) {
            unsigned char lines = static_cast<unsigned char>(op.value);
            ::ioctl(fd_, PPWCONTROL, &lines);
        } else {
            int direction = op.value;
            ::ioctl(fd_, PPDATADIR, &direction);
            dataInput_ = op.value != 0;
        }
    }
}

std::uint8_t PpdevPort::read(std::uint16_t address)
{
    unsigned char value = 0xFF;
    if (fd_ < 0)
        return value;
    if (address == data_)
        ::ioctl(fd_, PPRDATA, &value);
    else if (address == static_cast<std::uint16_t>(data_ + 1))
        ::ioctl(fd_, PPRSTATUS, &value);
    return value;
}

} // namespace redox
