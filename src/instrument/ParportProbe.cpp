/*
 * Looks at the kernel's parport folders and device nodes to find which parport sits at a data
 * address, whether the machine has any, and why a ppdev port cannot be opened. Every path comes
 * from PortEnvironment, and the open goes through its PortSystem, so tests can replace both.
 */
#include "instrument/ParportProbe.h"

#include "instrument/DirectIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace redox
{

namespace
{

const QRegularExpression &parportName()
{
    static const QRegularExpression re(QStringLiteral("^parport(\\d+)$"));
    return re;
}

std::optional<long> firstNumber(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads at most 256 bytes and collapses whitespace, so when the file holds several numbers the
    // first is taken, in decimal.
    const QByteArray text = f.read(256).simplified();
    bool ok = false;
    const long value = text.split(' ').value(0).toLong(&ok);
    return ok ? std::optional<long>(value) : std::nullopt;
}

} // namespace

QString HexAddress(std::uint16_t address)
{
    // Only the number is upper-cased, so 0x378 gives "0x0378".
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<int> FindParportByBase(std::uint16_t base, const PortEnvironment &env)
{
    const QDir dir(env.procDir);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const auto match = parportName().match(name);
        if (!match.hasMatch())
            continue;
        const auto value = firstNumber(dir.filePath(name + QStringLiteral("/base-addr")));
        // The number returned is N from the folder name, not the address.
        if (value && *value == base)
            return match.captured(1).toInt();
    }
    return std::nullopt;
}

QString ParportDevicePath(int number, const PortEnvironment &env)
{
    return QDir(env.devDir).filePath(QStringLiteral("parport%1").arg(number));
}

bool MachineHasParallelPort(const PortEnvironment &env)
{
    const auto anyParport = [](const QString &folder, QDir::Filters filters) {
        const QStringList names = QDir(folder).entryList({QStringLiteral("parport*")}, filters);
        for (const QString &name : names)
            if (parportName().match(name).hasMatch())
                return true;
        return false;
    };
    // The System filter is needed for /dev, where device nodes are special files that the other
    // filters leave out.
    return anyParport(env.devDir, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot) ||
           anyParport(env.procDir, QDir::Dirs | QDir::NoDotAndDotDot);
}

bool DirectIoSupported()
{
    return REDOX_DIRECT_IO != 0;
}

QString PortProblem(std::uint16_t dataAddress, const PortEnvironment &env)
{
    if (const auto number = FindParportByBase(dataAddress, env)) {
        const QString device = ParportDevicePath(*number, env);
        if (!QFileInfo::exists(device))
            return QStringLiteral("%1 is missing: load the ppdev module (modprobe ppdev)")
                .arg(device);
        const int fd = env.system->open(device);
        // A negative return carries the errno, which strerror turns into the system's text.
        if (fd < 0) {
            if (fd == -EACCES || fd == -EPERM)
                return QStringLiteral(
                           "%1 exists but access is denied: add the user to the lp group")
                    .arg(device);
            return QStringLiteral("%1 cannot be opened: %2")
                .arg(device, QString::fromLocal8Bit(std::strerror(-fd)));
        }
        // Success means the port is reachable, so the descriptor is closed at once.
        env.system->close(fd);
        return {};
    }
    return QStringLiteral("no parallel port at address %1").arg(HexAddress(dataAddress));
}

} // namespace redox
