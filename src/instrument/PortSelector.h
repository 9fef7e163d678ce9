#pragma once

#include "instrument/PortDriver.h"

#include <QString>

namespace redox
{

// Turns the port choice of the instrument dialog into the PortIo the
// instrument talks to: LPT1-LPT3 are the real port driver at the chosen
// address, "Simulator" is the simulated measurement system handed in by the
// program (or a silent port when there is none). The real port is held
// only while one of LPT1-LPT3 is chosen.
class PortSelector
{
  public:
    explicit PortSelector(PortDriver &hardware, PortIo *simulator = nullptr)
        : hardware_(hardware), simulator_(simulator)
    {
    }

    void setSimulator(PortIo *simulator) { simulator_ = simulator; }
    PortDriver &hardware() const { return hardware_; }

    // The port for `choice` with its data register at `dataAddress`.
    PortIo &select(int choice, std::uint16_t dataAddress);
    // A real port was asked for in a way that cannot be used: nothing is
    // claimed, and the status says `reason`.
    PortIo &refuse(const QString &reason);

    // The status line of the dialog for `choice`: why the real port cannot
    // be reached, or where the bytes go and what to fix on the port.
    QString statusText(int choice) const;
    // What the operator must fix before `choice` can work: why the port
    // cannot be reached, or why it cannot read; empty when nothing.
    QString problem(int choice) const;
    // Whether `choice` reaches something that can answer.
    bool usable(int choice) const;

  private:
    // Nothing behind it: the bus floats high.
    class SilentPort final : public PortIo
    {
      public:
        void write(std::uint16_t, std::uint8_t) override {}
        std::uint8_t read(std::uint16_t) override { return 0xFF; }
    };

    PortDriver &hardware_;
    PortIo *simulator_;
    SilentPort silent_;
};

} // namespace redox
