#include "instrument/sim/SimulatedCadence.h"

#include "instrument/Instrument.h"
#include "instrument/sim/SimulatedSystem.h"

#include <cmath>
#include <memory>
#include <vector>

namespace redox::sim
{

namespace
{

// Notes when the boards change the potential and when they sample.
class RecordingCell final : public electrochem::Cell
{
  public:
    RecordingCell(std::vector<double> &samples, double &applied, double &connected)
        : samples_(samples), applied_(applied), connected_(connected)
    {
    }
    void applyPotential(double t, double) override { applied_ = t; }
    void setConnected(double t, bool on) override
    {
        if (on)
            connected_ = t;
    }
    double current(double t) override
    {
        samples_.push_back(t);
        return 0;
    }
    double openCircuitPotential(double) override { return 0; }

  private:
    std::vector<double> &samples_;
    double &applied_;
    double &connected_;
};

} // namespace

ReadingCadence SimulatedReadingCadence(int model, double potentialSpan)
{
    std::vector<double> samples;
    double applied = 0, connected = 0;
    SimulatedSystem system;
    system.setModel(model);
    system.setBoardErrors(false);
    system.setNoise(0);
    system.setCell(std::make_unique<RecordingCell>(samples, applied, connected));
    // No calibration folder: the nominal scales, which is what the
    // error-free boards answer.
    Instrument instrument(system, QString());
    instrument.setDataAddress(system.dataAddress());
    instrument.SelDeviceChange(model);
    // The start of a run: switch on, start the timer, and read as a timer
    // tick reads, which looks at the timer once before its loop.
    instrument.PotentiostatOn(2, 1e-3, potentialSpan, 0.0);
    instrument.TimerReset();
    instrument.TimerStart();
    const double started = system.time().seconds();
    instrument.GetTime();
    constexpr int kBefore = 8, kAfter = 8;
    double timerRead = 0;
    for (int n = 0; n < kBefore; ++n) {
        timerRead = system.time().seconds();
        instrument.GetTime();
        instrument.PotentiostatGetCurrent();
    }
    const double closing = samples.back();
    instrument.PotentiostatSetPotential(0.1);
    const double change = applied;
    for (int n = 0; n < kAfter; ++n) {
        instrument.GetTime();
        instrument.PotentiostatGetCurrent();
    }

    ReadingCadence c;
    if (samples.size() < std::size_t(kBefore + kAfter))
        return c;
    c.spacing = (samples[kBefore - 1] - samples[0]) / (kBefore - 1);
    c.afterSample = change - closing;
    c.firstDelay = samples[kBefore] - change;
    c.timerLead = samples[kBefore - 1] - timerRead;
    c.connectToStart = started - connected;
    c.startToSample = samples[0] - started;
    c.potentialQuantum = std::abs(instrument.potentialScale());
    return c;
}

} // namespace redox::sim
