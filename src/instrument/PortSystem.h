#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace redox
{

// The few operating-system calls the real port backends make. No machine
// here has a parallel port, so tests put a scripted system in its place to
// play a busy port, a kernel without port I/O or a one-way port.
// Calls that can fail return a negative errno.
class PortSystem
{
  public:
    virtual ~PortSystem() = default;

    // Read and write, close on exec; a descriptor or -errno.
    virtual int open(const QString &path) = 0;
    virtual void close(int fd) = 0;
    virtual int ioctl(int fd, unsigned long request, void *arg) = 0;

    virtual int ioperm(std::uint16_t from, int count, bool on) = 0;
    virtual void outb(std::uint8_t value, std::uint16_t address) = 0;
    virtual std::uint8_t inb(std::uint16_t address) = 0;
    // Whether this process holds CAP_SYS_RAWIO, which ioperm asks for.
    virtual bool rawIoCapable() = 0;

    virtual std::optional<QByteArray> readFile(const QString &path) = 0;
};

// The running Linux kernel. Stateless and shared: a claim still waiting on a
// worker thread may outlive the driver that started it.
std::shared_ptr<PortSystem> LinuxPortSystem();

} // namespace redox
