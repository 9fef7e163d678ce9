#pragma once

#include "instrument/PortIo.h"

#include <QString>

namespace redox
{

// A real parallel port at one data-register address. Accesses to the
// port's own registers (data, status, control) reach the hardware; any
// other address is ignored (reads give 0xFF, an idle bus).
class LptBackend : public PortIo
{
  public:
    // False with a one-line reason when the port cannot be used now.
    virtual bool open(QString *error) = 0;
    // Usable now; a port that was busy at open() may become usable later.
    virtual bool ready() = 0;
    // open() failed only because another program holds the port, and the
    // port will be taken as soon as it is free.
    virtual bool waiting() const { return false; }
    // Whether the control register's direction bit may turn the data lines
    // to input.
    virtual void setReadMode(bool on) = 0;
    // Where the bytes go, for the operator ("/dev/parport0", "direct I/O").
    virtual QString description() const = 0;
    // What the operator should fix although the port is open (a port that
    // cannot turn its data lines to input); empty when nothing.
    virtual QString warning() const = 0;
};

// The port cannot read the boards back: the BIOS has it as an output-only
// (SPP or "normal") port.
QString OneWayPortWarning();

} // namespace redox
