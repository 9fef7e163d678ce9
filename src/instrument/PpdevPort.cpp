/*
 * Drives one parallel port through a ppdev descriptor obtained by a PpdevClaim. open() starts the
 * claim and waits claimWaitMs_; if the claim is still pending it is kept, and each later ready(),
 * write() or read() checks it and adopts the descriptor once it is claimed. Only the data register
 * and data + 2 are written, and only data and data + 1 are read; other addresses are ignored, and
 * their reads give 0xFF.
 */
#include "instrument/PpdevPort.h"

#include "instrument/PpdevClaim.h"
#include "instrument/PpdevControl.h"

#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

namespace redox
{

QString OneWayPortWarning()
{
    return QStringLiteral("the port cannot read (one-way SPP mode): set it to bidirectional, "
                          "PS/2 or EPP mode in the BIOS");
}

PpdevPort::PpdevPort(std::shared_ptr<PortSystem> system, QString devicePath,
                     std::uint16_t dataAddress, int claimWaitMs)
    : system_(std::move(system)), device_(std::move(devicePath)), data_(dataAddress),
      claimWaitMs_(claimWaitMs)
{
}

PpdevPort::~PpdevPort()
{
    close();
}

bool PpdevPort::open(QString *error)
{
    // An earlier claim or descriptor is released first, so open() can be called again.
    close();
    claim_ = PpdevClaim::Start(system_, device_);
    switch (claim_->waitFor(claimWaitMs_)) {
    case PpdevClaim::State::Claimed:
        adopt();
        return true;
    case PpdevClaim::State::Failed:
        if (error)
            *error = claim_->error();
        claim_.reset();
        return false;
    case PpdevClaim::State::Waiting:
        break;
    }
    if (error)
        *error = QStringLiteral("%1: port in use by another program").arg(device_);
    return false;
}

bool PpdevPort::ready()
{
    // The lock-free state() keeps this check cheap enough for every bus access.
    if (fd_ < 0 && claim_ && claim_->state() == PpdevClaim::State::Claimed)
        adopt();
    return fd_ >= 0;
}

void PpdevPort::adopt()
{
    fd_ = claim_->take();
    claim_.reset();
    // Without a descriptor the port simply stays not ready.
    if (fd_ < 0)
        return;
    // Kernels without the query leave the port's abilities unknown: assume
    // it can read rather than blame a port that may be fine.
    unsigned int modes = 0;
    // A nonzero result means the query failed, and the port is counted as bidirectional; otherwise
    // the tristate mode bit decides.
    bidirectional_ =
        system_->ioctl(fd_, PPGETMODES, &modes) != 0 || (modes & PARPORT_MODE_TRISTATE) != 0;
    int forward = 0;
    // The data lines start as outputs, matching dataInput_ and what PpdevControlOps is told.
    system_->ioctl(fd_, PPDATADIR, &forward);
    dataInput_ = false;
}

QString PpdevPort::warning() const
{
    return fd_ >= 0 && !bidirectional_ ? OneWayPortWarning() : QString();
}

void PpdevPort::close()
{
    if (claim_) {
        claim_->abandon();
        claim_.reset();
    }
    if (fd_ < 0)
        return;
    int forward = 0;
    // The data lines are set back to output before the release, so the port is handed back driving
    // them.
    system_->ioctl(fd_, PPDATADIR, &forward);
    system_->ioctl(fd_, PPRELEASE, nullptr);
    system_->close(fd_);
    fd_ = -1;
}

void PpdevPort::write(std::uint16_t address, std::uint8_t value)
{
    if (!ready())
        return;
    if (address == data_) {
        system_->ioctl(fd_, PPWDATA, &value);
        return;
    }
    // Writes to the status register, or to any other address, are dropped.
    if (address != static_cast<std::uint16_t>(data_ + 2))
        return;
    const PpdevOps ops = PpdevControlOps(value, dataInput_, readMode_);
    for (int n = 0; n < ops.count; ++n) {
        const PpdevOp &op = ops.ops[n];
        if (op.kind == PpdevOp::WriteControl) {
            unsigned char lines = static_cast<unsigned char>(op.value);
            system_->ioctl(fd_, PPWCONTROL, &lines);
        } else {
            int direction = op.value;
            system_->ioctl(fd_, PPDATADIR, &direction);
            // dataInput_ tracks each direction change, so the next control byte is compared with
            // the direction the port actually has.
            dataInput_ = op.value != 0;
        }
    }
}

std::uint8_t PpdevPort::read(std::uint16_t address)
{
    // Reads that are not served, including while the port is unclaimed, give 0xFF, as on a
    // floating bus.
    unsigned char value = 0xFF;
    if (!ready())
        return value;
    if (address == data_)
        system_->ioctl(fd_, PPRDATA, &value);
    else if (address == static_cast<std::uint16_t>(data_ + 1))
        system_->ioctl(fd_, PPRSTATUS, &value);
    return value;
}

} // namespace redox
