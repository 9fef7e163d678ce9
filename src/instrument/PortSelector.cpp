#include "instrument/PortSelector.h"

namespace redox {

PortIo &PortSelector::select(int choice, std::uint16_t dataAddress)
{
    if (choice == Simulator)
        return simulator_ ? *simulator_ : static_cast<PortIo &>(silent_);
    hardware_.setDataAddress(dataAddress);
    return hardware_;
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
    return QStringLiteral("Port %1 through %2")
        .arg(HexAddress(hardware_.dataAddress()), hardware_.description());
}

} // namespace redox
