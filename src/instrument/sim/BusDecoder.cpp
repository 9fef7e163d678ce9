#include "instrument/sim/BusDecoder.h"

namespace redox::sim
{

void BusDecoder::writeData(std::uint8_t value)
{
    lines_ = value;
    phase_ = phase_ == Phase::NumberTaken ? Phase::ValueOnLines : Phase::NumberOnLines;
}

void BusDecoder::writeControl(std::uint8_t value)
{
    control_ = value;
    const Phase was = phase_;
    phase_ = Phase::Idle;
    switch (value) {
    case ControlSelect:
        // After a register number was taken, the next data write may be a
        // value or, in a cycle begun anew, the next number: a select
        // strobe says it was a number.
        if (was == Phase::NumberOnLines || was == Phase::ValueOnLines)
            phase_ = Phase::NumberSetup;
        break;
    case ControlIdle:
        if (was == Phase::NumberSetup) {
            register_ = lines_;
            phase_ = Phase::NumberTaken;
        } else if (was == Phase::WriteStrobe) {
            bus_.writeRegister(register_, lines_);
        } else if (was == Phase::NumberOnLines) {
            // The idle state written again changes nothing on the bus.
            phase_ = was;
        }
        break;
    case ControlStrobe:
        if (was == Phase::ValueOnLines)
            phase_ = Phase::WriteStrobe;
        break;
    case ControlReadSelect:
        if (was == Phase::NumberTaken)
            phase_ = Phase::ReadSelected;
        break;
    case ControlReadStrobe:
        if (was == Phase::ReadSelected) {
            driven_ = bus_.readRegister(register_);
            phase_ = Phase::ReadStrobe;
        }
        break;
    default:
        break;
    }
}

std::uint8_t BusDecoder::readData() const
{
    if (phase_ == Phase::ReadStrobe)
        return driven_;
    // Turned to input with no board selected, the lines float high; turned
    // to output, the port reads back its own latch.
    return (control_ & ControlInput) ? 0xFF : lines_;
}

} // namespace redox::sim
