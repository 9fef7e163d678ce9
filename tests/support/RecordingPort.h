#pragma once

#include "instrument/PortIo.h"

#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <vector>

namespace redox::test {

// One port operation as the bus makes it.
struct PortOp {
    enum Kind { Write, Read };
    Kind kind;
    std::uint16_t address;
    std::uint8_t value;
    bool operator==(const PortOp &) const = default;
};

inline PortOp PortWrite(std::uint16_t address, std::uint8_t value)
{
    return {PortOp::Write, address, value};
}
inline PortOp PortRead(std::uint16_t address, std::uint8_t value)
{
    return {PortOp::Read, address, value};
}

inline std::ostream &operator<<(std::ostream &os, const PortOp &op)
{
    return os << op.address << (op.kind == PortOp::Write ? "<-" : "->") << int(op.value);
}

// One register access decoded from a complete write or read cycle.
struct BusAccess {
    enum Kind { Write, Read, Malformed };
    Kind kind;
    std::uint8_t reg;
    std::uint8_t value;
    bool operator==(const BusAccess &) const = default;
};

inline BusAccess RegWrite(std::uint8_t reg, std::uint8_t value)
{
    return {BusAccess::Write, reg, value};
}
inline BusAccess RegRead(std::uint8_t reg, std::uint8_t value)
{
    return {BusAccess::Read, reg, value};
}

inline std::ostream &operator<<(std::ostream &os, const BusAccess &a)
{
    switch (a.kind) {
    case BusAccess::Write:
        return os << "W" << int(a.reg) << "=" << int(a.value);
    case BusAccess::Read:
        return os << "R" << int(a.reg) << "->" << int(a.value);
    case BusAccess::Malformed:
        break;
    }
    return os << "malformed at port op " << int(a.reg);
}

// A fake port that records every operation and answers reads from a script
// per register: the register is the one latched by the last select (data
// write, then control 4). Each register's answers are used in order and the
// last one repeats; registers without a script read `idle`.
class RecordingPort final : public PortIo
{
public:
    explicit RecordingPort(std::uint16_t dataAddress = 888) : data_(dataAddress) {}

    std::vector<PortOp> ops;
    std::uint8_t idle = 0;

    void setDataAddress(std::uint16_t dataAddress) { data_ = dataAddress; }
    void answer(std::uint8_t reg, const std::vector<std::uint8_t> &values)
    {
        script_[reg] = std::deque<std::uint8_t>(values.begin(), values.end());
    }
    void clear() { ops.clear(); }

    void write(std::uint16_t address, std::uint8_t value) override
    {
        ops.push_back(PortWrite(address, value));
        if (address == data_)
            lastData_ = value;
        else if (address == control() && value == 0x04)
            selected_ = lastData_;
    }

    std::uint8_t read(std::uint16_t address) override
    {
        std::uint8_t value = idle;
        auto it = script_.find(selected_);
        if (it != script_.end() && !it->second.empty()) {
            value = it->second.front();
            if (it->second.size() > 1)
                it->second.pop_front();
        }
        ops.push_back(PortRead(address, value));
        return value;
    }

    // The recorded operations as register accesses. A sequence that is not
    // exactly a write or read cycle on this port's addresses ends the list
    // with a Malformed entry whose `reg` is the index of the offending op.
    std::vector<BusAccess> accesses() const
    {
        std::vector<BusAccess> out;
        const std::uint16_t d = data_, c = control();
        std::size_t i = 0;
        const auto is = [&](std::size_t k, const PortOp &op) {
            return i + k < ops.size() && ops[i + k] == op;
        };
        while (i < ops.size()) {
            const PortOp &first = ops[i];
            if (first.kind != PortOp::Write || first.address != d || !is(1, PortWrite(c, 4))
                || !is(2, PortWrite(c, 12))) {
                out.push_back({BusAccess::Malformed, static_cast<std::uint8_t>(i), 0});
                return out;
            }
            const std::uint8_t reg = first.value;
            if (i + 5 < ops.size() && ops[i + 3].kind == PortOp::Write && ops[i + 3].address == d
                && is(4, PortWrite(c, 8)) && is(5, PortWrite(c, 12))) {
                out.push_back(RegWrite(reg, ops[i + 3].value));
                i += 6;
            } else if (is(3, PortWrite(c, 46)) && is(4, PortWrite(c, 42)) && i + 6 < ops.size()
                       && ops[i + 5].kind == PortOp::Read && ops[i + 5].address == d
                       && is(6, PortWrite(c, 12))) {
                out.push_back(RegRead(reg, ops[i + 5].value));
                i += 7;
            } else {
                out.push_back({BusAccess::Malformed, static_cast<std::uint8_t>(i), 0});
                return out;
            }
        }
        return out;
    }

private:
    std::uint16_t control() const { return static_cast<std::uint16_t>(data_ + 2); }

    std::uint16_t data_;
    std::uint8_t lastData_ = 0;
    std::uint8_t selected_ = 0;
    std::map<std::uint8_t, std::deque<std::uint8_t>> script_;
};

} // namespace redox::test
