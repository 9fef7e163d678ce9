#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace redox {

// Where the kernel shows its parallel ports. Tests point these at a
// temporary folder and switch direct I/O off, so no test touches hardware.
struct PortEnvironment {
    QString procDir = QStringLiteral("/proc/sys/dev/parport");
    QString devDir = QStringLiteral("/dev");
    bool directIo = true;   // may direct I/O be tried for an address no parport owns
};

// Number N of the parport whose base address (first number of
// procDir/parportN/base-addr) is `base`.
std::optional<int> FindParportByBase(std::uint16_t base, const PortEnvironment &env);
QString ParportDevicePath(int number, const PortEnvironment &env);

// Any /dev/parport* or procDir/parport* at all.
bool MachineHasParallelPort(const PortEnvironment &env);

// True where this build can do direct I/O (x86 Linux with <sys/io.h>).
bool DirectIoSupported();
// Direct I/O is refused below 0x100, where the system board's own devices
// (DMA, interrupt and timer chips, keyboard controller) sit, and where the
// control register would leave the I/O space.
bool DirectIoAddressAllowed(std::uint16_t dataAddress);

// One line for the operator saying why the real port at `dataAddress` cannot
// be reached ("/dev/parport0 exists but access is denied: add the user to
// the lp group", "no parallel port at address 0x0378"); empty when it can.
// Looks only: it never claims a port.
QString PortProblem(std::uint16_t dataAddress, const PortEnvironment &env);

QString HexAddress(std::uint16_t address);   // "0x0378"

} // namespace redox
