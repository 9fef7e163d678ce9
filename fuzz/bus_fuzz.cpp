// The simulated boards behind the parallel port, fed any sequence of port
// operations: data and control writes, data and status reads, whole bus
// cycles and the passing of time. The bus decoder is run twice, inside the
// simulated system and alone over a recorder of register accesses: after
// whatever came before, a well-formed cycle reaches exactly its register.
//
// Input: one byte for the model and cell, then three bytes per operation
// (kind, two operands).
#include "FuzzCheck.h"

#include "instrument/RegisterBus.h"
#include "instrument/sim/BusDecoder.h"
#include "instrument/sim/SimulatedSystem.h"
#include "instrument/sim/SimulatorSettings.h"

#include <cmath>
#include <optional>

using namespace redox;

namespace
{

struct Access {
    bool write = false;
    std::uint8_t reg = 0;
    std::uint8_t value = 0;
    bool operator==(const Access &) const = default;
};

// The boards' side of the bus, remembering the last access and the number
// of accesses; a read answers a value of its register's own.
class RecordingRegisters final : public sim::BoardRegisters
{
  public:
    void writeRegister(std::uint8_t reg, std::uint8_t value) override
    {
        last = Access{true, reg, value};
        ++count;
    }
    std::uint8_t readRegister(std::uint8_t reg) override
    {
        last = Access{false, reg, answer(reg)};
        ++count;
        return answer(reg);
    }
    static std::uint8_t answer(std::uint8_t reg) { return std::uint8_t(reg * 7 + 3); }

    std::optional<Access> last;
    int count = 0;
};

// The recorder's decoder on the port addresses the simulated system uses.
class RecordingPort final : public PortIo
{
  public:
    RecordingPort() : decoder_(registers) {}
    void write(std::uint16_t address, std::uint8_t value) override
    {
        if (address == kData)
            decoder_.writeData(value);
        else if (address == kData + 2)
            decoder_.writeControl(value);
    }
    std::uint8_t read(std::uint16_t address) override
    {
        return address == kData ? decoder_.readData() : 0xFF;
    }

    static constexpr std::uint16_t kData = 888;
    RecordingRegisters registers;

  private:
    sim::BusDecoder decoder_;
};

// Both ports get every operation.
class BothPorts final : public PortIo
{
  public:
    BothPorts(PortIo &a, PortIo &b) : a_(a), b_(b) {}
    void write(std::uint16_t address, std::uint8_t value) override
    {
        a_.write(address, value);
        b_.write(address, value);
    }
    std::uint8_t read(std::uint16_t address) override
    {
        secondRead = b_.read(address);
        return a_.read(address);
    }

    std::uint8_t secondRead = 0; // what the second port answered last

  private:
    PortIo &a_;
    PortIo &b_;
};

const char *const kCells[] = {"Open", "Resistor", "RC", "Redox"};
constexpr std::uint8_t kCycleControls[] = {RegisterBus::kIdle, RegisterBus::kSelect,
                                           RegisterBus::kWriteStrobe, RegisterBus::kReadSelect,
                                           RegisterBus::kReadStrobe};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::InputBytes input(data, size);
    const std::uint8_t setup = input.take();
    sim::SimulatedSystem system;
    system.setModel(setup & 3);
    sim::SimulatorSettings settings;
    settings.cell = QLatin1String(kCells[(setup >> 2) & 3]);
    settings.noise = (setup & 0x10) ? QStringLiteral("0.5") : QStringLiteral("0");
    settings.boardErrors = (setup & 0x20) ? QStringLiteral("1") : QStringLiteral("0");
    system.apply(settings);

    RecordingPort recorder;
    BothPorts both(system, recorder);
    constexpr std::uint16_t dataPort = RecordingPort::kData;
    constexpr std::uint16_t control = dataPort + 2;
    RegisterBus bus(both);
    bus.setDataAddress(dataPort);

    std::int64_t lastTime = system.time().now();
    for (int operations = 0; !input.empty() && operations < 4096; ++operations) {
        const std::uint8_t kind = input.take();
        const std::uint8_t a = input.take();
        const std::uint8_t b = input.take();
        const int before = recorder.registers.count;
        switch (kind % 8) {
        case 0:
            both.write(dataPort, a);
            break;
        case 1:
            both.write(control, a);
            break;
        case 2:
            both.write(control, kCycleControls[a % std::size(kCycleControls)]);
            break;
        case 3:
            both.read(dataPort);
            break;
        case 4:
            both.read(std::uint16_t(dataPort + 1 + (a & 1) * 2));
            break;
        case 5:
            bus.write(a, b);
            FUZZ_CHECK(recorder.registers.count == before + 1);
            FUZZ_CHECK(recorder.registers.last == (Access{true, a, b}));
            break;
        case 6:
            bus.read(a);
            FUZZ_CHECK(recorder.registers.count == before + 1);
            FUZZ_CHECK(recorder.registers.last ==
                       (Access{false, a, RecordingRegisters::answer(a)}));
            FUZZ_CHECK(both.secondRead == RecordingRegisters::answer(a));
            break;
        default:
            system.time().advance(std::int64_t(a) << (b % 24));
            break;
        }
        const std::int64_t now = system.time().now();
        FUZZ_CHECK(now >= lastTime);
        lastTime = now;
        FUZZ_CHECK(std::isfinite(system.dacVolts()));
    }
    return 0;
}
