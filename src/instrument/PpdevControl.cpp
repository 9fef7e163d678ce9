/*
 * Works out, without touching the port, the one or two ppdev operations a control byte needs, in
 * the order they must run.
 */
#include "instrument/PpdevControl.h"

namespace redox {

namespace {
constexpr std::uint8_t kLines = 0x0F;
constexpr std::uint8_t kDirection = 0x20;
} // namespace

PpdevOps PpdevControlOps(std::uint8_t control, bool dataInput, bool readMode)
{
    const PpdevOp lines{PpdevOp::WriteControl, control & kLines};
    const bool wantInput = readMode && (control & kDirection);
    PpdevOps out;
    if (wantInput && !dataInput) {
        out.ops = {PpdevOp{PpdevOp::DataDirection, 1}, lines};
        out.count = 2;
    } else if (!wantInput && dataInput) {
        out.ops = {lines, PpdevOp{PpdevOp::DataDirection, 0}};
        out.count = 2;
    } else {
        out.ops[0] = lines;
        out.count = 1;
    }
    return out;
}

} // namespace redox
