#pragma once

#include "instrument/PortIo.h"

#include <QString>

namespace redox {

// A real parallel port at one data-register address. Accesses to the
// port's own registers (data, status, control) reach the hardware; any
// other address is ignored (reads give 0xFF, an idle bus).
class LptBackend : public PortIo
{
public:
    // False with a one-line reason when the port cannot be used.
    virtual bool open(QString *error) = 0;
    // Whether the control register's direction bit may turn the data lines
    // to input.
    virtual void setReadMode(bool on) = 0;
    // Where the bytes go, for the operator ("/dev/parport0", "direct I/O").
    virtual QString description() const = 0;
};

} // namespace redox
