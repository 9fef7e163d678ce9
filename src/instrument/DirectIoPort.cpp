#include "instrument/DirectIoPort.h"

#include "instrument/DirectIoRange.h"
#include "instrument/ParportProbe.h"

#include <cerrno>
#include <cstring>

namespace redox
{

namespace
{

constexpr std::uint8_t kDirectionBit = 0x20;
constexpr std::uint8_t kIdle = 0x0C;
// The ECP extended control register, 0x402 above the data register: its top
// three bits are the port mode, 001 = PS/2 (bidirectional byte mode).
constexpr std::uint16_t kEcrOffset = 0x402;
constexpr std::uint8_t kEcrModeMask = 0xE0;
constexpr std::uint8_t kEcrPs2Mode = 0x20;
// An idle ECR shows its FIFO empty (bit 0) and not full (bit 1); a plain
// port gives 0xFF there, or its control register on cards that decode too
// few address lines.
constexpr std::uint8_t kEcrFifoBits = 0x03;
constexpr std::uint8_t kEcrFifoEmpty = 0x01;

} // namespace

DirectIoPort::DirectIoPort(std::shared_ptr<PortSystem> system, std::uint16_t dataAddress,
                           QString ioportsPath)
    : system_(std::move(system)), data_(dataAddress), ioportsPath_(std::move(ioportsPath))
{
}

DirectIoPort::~DirectIoPort()
{
    if (open_)
        system_->ioperm(data_, 3, false);
    if (ecrOpen_)
        system_->ioperm(static_cast<std::uint16_t>(data_ + kEcrOffset), 1, false);
}

QString DirectIoPort::description() const
{
    return QStringLiteral("direct I/O");
}

QString DirectIoPort::warning() const
{
    return open_ && !bidirectional_ ? OneWayPortWarning() : QString();
}

QString DirectIoPort::iopermError(int negativeErrno) const
{
    const QString at = QStringLiteral("direct I/O at %1").arg(HexAddress(data_));
    switch (-negativeErrno) {
    case ENOSYS:
        return at + QStringLiteral(" failed: this kernel has no I/O port support");
    case EPERM:
        // With the capability the refusal comes from the kernel itself.
        if (system_->rawIoCapable())
            return at + QStringLiteral(" is locked out by the kernel (kernel lockdown, as under "
                                       "Secure Boot)");
        return at + QStringLiteral(" needs root rights (CAP_SYS_RAWIO)");
    default:
        return at + QStringLiteral(" failed: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(-negativeErrno)));
    }
}

bool DirectIoPort::open(QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const std::vector<IoRange> parports =
        ParallelPortRanges(system_->readFile(ioportsPath_).value_or(QByteArray()));
    if (!DirectIoAllowed(data_, 3, parports))
        return fail(QStringLiteral("no parallel port at address %1: direct I/O is refused where "
                                   "the kernel lists none (%2)")
                        .arg(HexAddress(data_), ioportsPath_));
    if (const int err = system_->ioperm(data_, 3, true); err < 0)
        return fail(iopermError(err));
    open_ = true;
    enterPs2Mode(DirectIoAllowed(static_cast<std::uint16_t>(data_ + kEcrOffset), 1, parports));
    bidirectional_ = dataLinesTurnToInput();
    return true;
}

void DirectIoPort::enterPs2Mode(bool ecrAllowed)
{
    const auto ecr = static_cast<std::uint16_t>(data_ + kEcrOffset);
    if (!ecrAllowed || system_->ioperm(ecr, 1, true) < 0)
        return;
    ecrOpen_ = true;
    const std::uint8_t value = system_->inb(ecr);
    if ((value & kEcrFifoBits) == kEcrFifoEmpty)
        system_->outb(static_cast<std::uint8_t>((value & ~kEcrModeMask) | kEcrPs2Mode), ecr);
}

// The PS/2 test: with the direction bit set, a bidirectional port stops
// driving its data lines, so what is written there no longer reads back.
// The control lines stay idle meanwhile, so no board is selected.
bool DirectIoPort::dataLinesTurnToInput()
{
    const auto control = static_cast<std::uint16_t>(data_ + 2);
    system_->outb(kIdle | kDirectionBit, control);
    int differing = 0;
    for (const std::uint8_t pattern : {std::uint8_t{0x55}, std::uint8_t{0xAA}}) {
        system_->outb(pattern, data_);
        if (system_->inb(data_) != pattern)
            ++differing;
    }
    system_->outb(kIdle, control);
    return differing > 0;
}

void DirectIoPort::write(std::uint16_t address, std::uint8_t value)
{
    if (!owns(address))
        return;
    if (address == data_ + 2 && !readMode_)
        value &= static_cast<std::uint8_t>(~kDirectionBit);
    system_->outb(value, address);
}

std::uint8_t DirectIoPort::read(std::uint16_t address)
{
    if (!owns(address))
        return 0xFF;
    return system_->inb(address);
}

} // namespace redox
