#pragma once

#include "instrument/PortSystem.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace redox
{

// Where the kernel shows its parallel ports and how the port is reached.
// Tests point the folders at a temporary folder and either switch direct
// I/O off or hand in a scripted system, so no test touches hardware.
struct PortEnvironment {
    QString procDir = QStringLiteral("/proc/sys/dev/parport");
    QString devDir = QStringLiteral("/dev");
    QString ioportsPath = QStringLiteral("/proc/ioports");
    bool directIo = true; // may direct I/O be tried for an address no parport owns
    // How long the window waits for a ppdev claim before it reports the port
    // as in use; a free port is claimed in well under a millisecond.
    int claimWaitMs = 100;
    std::shared_ptr<PortSystem> system = LinuxPortSystem();
};

// Number N of the parport whose base address (first number of
// procDir/parportN/base-addr) is `base`.
std::optional<int> FindParportByBase(std::uint16_t base, const PortEnvironment &env);
QString ParportDevicePath(int number, const PortEnvironment &env);

// Any /dev/parport* or procDir/parport* at all.
bool MachineHasParallelPort(const PortEnvironment &env);

// True where this build can do direct I/O (x86 Linux with <sys/io.h>).
bool DirectIoSupported();

// One line for the operator saying why the ppdev port at `dataAddress`
// cannot be reached ("/dev/parport0 exists but access is denied: add the
// user to the lp group", "no parallel port at address 0x0378"); empty when
// it can. Looks only: it never claims a port and never tries direct I/O.
QString PortProblem(std::uint16_t dataAddress, const PortEnvironment &env);

QString HexAddress(std::uint16_t address); // "0x0378"

} // namespace redox
