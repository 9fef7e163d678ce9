#pragma once

#include <array>
#include <cstdint>

namespace redox {

// How one byte for the parallel port's control register reaches a ppdev
// device. ppdev takes the strobe lines (bits 0-3) with PPWCONTROL and the
// data direction (bit 5) only through PPDATADIR. When the data lines turn to
// input they turn first, before the control lines select the board's read,
// so the board never drives against the port; when they turn back to output
// the control lines release the board first.
struct PpdevOp {
    enum Kind { WriteControl, DataDirection };
    Kind kind;
    int value;   // WriteControl: bits 0-3; DataDirection: 1 input, 0 output
    bool operator==(const PpdevOp &) const = default;
};

struct PpdevOps {
    std::array<PpdevOp, 2> ops{};
    int count = 0;
};

// `dataInput` is the direction the port has now; without read mode (never
// set) the direction bit is ignored and the data lines stay outputs.
PpdevOps PpdevControlOps(std::uint8_t control, bool dataInput, bool readMode);

} // namespace redox
