#pragma once

#include "instrument/Instrument.h"
#include "instrument/sim/SimClock.h"
#include "instrument/sim/SimulatedSystem.h"
#include "support/FakePrompter.h"

#include <QTemporaryDir>
#include <QWidget>

namespace redox::test
{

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
