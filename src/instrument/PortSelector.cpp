/*
 * Maps a dialog port choice to the PortIo the instrument uses, and builds status texts from the
 * PortDriver's state. Choosing the simulator releases the real port; any other choice claims the
 * driver at the given data address.
 */
#include "instrument/PortSelector.h"

namespace redox
{

PortIo &PortSelector::select(int choice, std::uint16_t dataAddress)
{
    if (choice == Simulator) {
        // The simulator needs no port: hand it back to whoever prints.
        hardware_.Release();
        // Without a simulator, the silent port drops writes and reads 0xFF, like an empty bus.
        return simulator_ ? *simulator_ : static_cast<PortIo &>(silent_);
    }
    hardware_.setDataAddress(dataAddress);
    return hardware_;
}

PortIo &PortSelector::refuse(const QString &reason)
{
    hardware_.Refuse(reason);
    return hardware_;
}

QString PortSelector::problem(int choice) const
{
    if (choice == Simulator)
        return simulator_ ? QString() : statusText(choice);
    // A reachable port may still report a warning, such as a one-way port that cannot read.
    return hardware_.IsOpen() ? hardware_.warning() : hardware_.lastError();
}

bool PortSelector::usable(int choice) const
{
    return choice == Simulator ? simulator_ != nullptr : hardware_.IsOpen();
}

QString PortSelector::statusText(int choice) const
{
    if (choice == Simulator)
        return simulator_ ? QStringLiteral("Simulated instrument")
                          : QStringLiteral("no simulated instrument in this program");
    if (!hardware_.IsOpen())
        return hardware_.lastError();
    const QString where = QStringLiteral("Port %1 through %2")
                              .arg(HexAddress(hardware_.dataAddress()), hardware_.description());
    const QString warning = hardware_.warning();
    // The location comes first, then the warning after a colon when there is one.
    return warning.isEmpty() ? where : where + QStringLiteral(": ") + warning;
}

} // namespace redox
