/*
 * Implements RunDevice by forwarding each call to an Instrument held by reference, so the
 * Instrument must outlive the adapter. Every method passes straight through, two reads under
 * different names, except the current resolution, which is the magnitude of the instrument's
 * current scale.
 */
#pragma once

#include "instrument/Instrument.h"
#include "measurement/MeasurementRun.h"

#include <cmath>

namespace redox {

// The run drives the instrument through this adapter, so the measurement
// module needs nothing of the instrument's.
class InstrumentRunDevice final : public RunDevice
{
public:
    // Only a reference is kept; the adapter neither owns nor copies the instrument.
    explicit InstrumentRunDevice(Instrument &instrument) : instrument_(instrument) {}

    void PotentiostatOn(std::uint8_t electrodes, double currentSpan, double potentialSpan,
                        double potential) override
    {
        instrument_.PotentiostatOn(electrodes, currentSpan, potentialSpan, potential);
    }
    void PotentiostatOff() override { instrument_.PotentiostatOff(); }
    void PotentiostatSetPotential(double potential) override
    {
        instrument_.PotentiostatSetPotential(potential);
    }
    double PotentiostatGetCurrent() override { return instrument_.PotentiostatGetCurrent(); }
    bool ReadingAtFullScale() override { return instrument_.conversionAtFullScale(); }
    // The magnitude is taken so that a negative scale still gives a positive resolution.
    double CurrentResolution() override { return std::fabs(instrument_.currentScale()); }
    void TimerReset() override { instrument_.TimerReset(); }
    void TimerStart() override { instrument_.TimerStart(); }
    void TimerStop() override { instrument_.TimerStop(); }
    double GetTime() override { return instrument_.GetTime(); }

private:
    Instrument &instrument_;
};

} // namespace redox
