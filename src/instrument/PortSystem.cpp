/*
 * Implements PortSystem on Linux by forwarding to the C library and turning each failure into a
 * negative errno. The port-I/O calls are real only when REDOX_DIRECT_IO is set at build time;
 * otherwise ioperm fails with ENOSYS, outb does nothing and inb reads 0xFF. A single instance is
 * shared by every caller of LinuxPortSystem().
 */
#include "instrument/PortSystem.h"

#include "instrument/DirectIo.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace redox
{

namespace
{

// Bit number of CAP_SYS_RAWIO in the effective capability mask.
constexpr int kCapSysRawio = 17;

class LinuxSystem final : public PortSystem
{
  public:
    int open(const QString &path) override
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        // errno is read right after the failing call, before another call can change it.
        return fd < 0 ? -errno : fd;
    }

    void close(int fd) override { ::close(fd); }

    int ioctl(int fd, unsigned long request, void *arg) override
    {
        // Only success or failure is kept: any non-negative ioctl result becomes 0.
        return ::ioctl(fd, request, arg) < 0 ? -errno : 0;
    }

    int ioperm(std::uint16_t from, int count, bool on) override
    {
#if REDOX_DIRECT_IO
        return ::ioperm(from, static_cast<unsigned long>(count), on ? 1 : 0) < 0 ? -errno : 0;
#else
        (void)from;
        (void)count;
        (void)on;
        return -ENOSYS;
#endif
    }

    void outb(std::uint8_t value, std::uint16_t address) override
    {
#if REDOX_DIRECT_IO
        ::outb(value, address);
#else
        (void)value;
        (void)address;
#endif
    }

    std::uint8_t inb(std::uint16_t address) override
    {
#if REDOX_DIRECT_IO
        return ::inb(address);
#else
        (void)address;
        return 0xFF;
#endif
    }

    bool rawIoCapable() override
    {
        const auto status = readFile(QStringLiteral("/proc/self/status"));
        if (!status)
            return ::geteuid() == 0;
        for (const QByteArray &line : status->split('\n')) {
            if (!line.startsWith("CapEff:"))
                continue;
            bool ok = false;
            // CapEff is a hexadecimal bit mask. For example, a mask of 20000 (hex) has bit 17 set,
            // so the check passes.
            const qulonglong caps = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (caps >> kCapSysRawio & 1u);
        }
        // Without a CapEff line, the check falls back to whether the effective user is root.
        return ::geteuid() == 0;
    }

    std::optional<QByteArray> readFile(const QString &path) override
    {
        QFile file(path);
        // Files under /proc report size 0: read until the end, not by size.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return std::nullopt;
        return file.readAll();
    }
};

} // namespace

std::shared_ptr<PortSystem> LinuxPortSystem()
{
    // Built on the first call, with C++ static initialization making this thread-safe; every later
    // call returns the same pointer.
    static const auto system = std::make_shared<LinuxSystem>();
    return system;
}

} // namespace redox
