#pragma once

#include "electrochem/Cell.h"
#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "support/FakePrompter.h"

#include <QTemporaryDir>
#include <QWidget>

namespace redox::test
{

// An electrode resting at a fixed potential: what the potential meter and
// the open-circuit display read.
class RestingElectrode final : public electrochem::Cell
{
  public:
    explicit RestingElectrode(double volts) : volts_(volts) {}
    void applyPotential(double, double) override {}
    void setConnected(double, bool) override {}
    double current(double) override { return 0.0; }
    double openCircuitPotential(double) override { return volts_; }

  private:
    double volts_;
};

// The instrument on the simulated measurement system, with its calibration
// files in a temporary folder. The system has no real clock, so its time,
// and the clock the windows read, move only with port operations: a tick
// that reads for 155 ms makes about 4500 readings, at once and the same
// every run.
struct SimulatedBench {
    explicit SimulatedBench(int model = 0)
    {
        system.setModel(model);
        system.setNoise(0.5);
        instrument.setDataAddress(system.dataAddress());
        instrument.SelDeviceChange(model);
    }

    template <typename T> static T *control(QWidget &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }

    QTemporaryDir dir;
    sim::SimulatedSystem system;
    sim::SimClock clock{system.time()};
    Instrument instrument{system, dir.path()};
    FakePrompter prompter;
};

} // namespace redox::test
