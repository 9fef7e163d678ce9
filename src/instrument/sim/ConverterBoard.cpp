/*
 * Simulates the converter board's registers: writes set the D/A code and range or start a
 * conversion, and reads give the A/D result, the busy status and the identification. A conversion
 * samples the AnalogInput once, adds seeded Gaussian noise, clamps to 0-4095 and rounds; the next
 * busyReads_ status reads then answer busy.
 */
#include "instrument/sim/ConverterBoard.h"

#include <cmath>

namespace redox::sim
{

namespace
{

constexpr std::uint64_t NoiseSeed = 0xADC648u;
// Beyond a few thousand counts rms every reading saturates anyway.
constexpr double MaxNoise = 1e4;

// Each register means one thing written and another read.
enum Offset { DacHighAdcLow = 0, DacLowAdcStatus = 1, RangeId = 2, StartConversion = 3 };

} // namespace

ConverterBoard::ConverterBoard(AnalogInput &input) : input_(input), random_(NoiseSeed) {}

void ConverterBoard::setModel(const BoardModel &model)
{
    model_ = &model;
    // Reseeding with the fixed seed makes the noise sequence start over each time a model is set.
    random_.reseed(NoiseSeed);
    dacHigh_ = 0x08;
    dacCode_ = 2048;
    range_ = 0;
    result_ = 2048;
    busyLeft_ = 0;
    resultTaken_ = true;
}

void ConverterBoard::setNoise(double countsRms)
{
    noise_ = countsRms > 0.0 ? std::fmin(countsRms, MaxNoise) : 0.0;
}

void ConverterBoard::setBusyReads(int reads)
{
    busyReads_ = reads > 0 ? reads : 0;
}

void ConverterBoard::write(int offset, std::uint8_t value)
{
    switch (offset) {
    case DacHighAdcLow:
        dacHigh_ = value & 0x0F;
        break;
    case DacLowAdcStatus:
        // The D/A code changes only here: a high nibble of 0x08 and a low byte of 0x00 give 2048,
        // the zero.
        dacCode_ = (dacHigh_ << 8) | value;
        break;
    case RangeId:
        range_ = value;
        break;
    case StartConversion:
        if (model_->startRegister)
            startConversion();
        break;
    default:
        break;
    }
}

std::uint8_t ConverterBoard::read(int offset)
{
    switch (offset) {
    case DacHighAdcLow:
        resultTaken_ = true;
        return static_cast<std::uint8_t>(result_ & 0xFF);
    case DacLowAdcStatus:
        // Without a start register, a status poll starts the next conversion once the last
        // result's low byte was read and no conversion is still busy.
        if (!model_->startRegister && resultTaken_ && busyLeft_ == 0)
            startConversion();
        if (busyLeft_ > 0) {
            --busyLeft_;
            return BusyStatus;
        }
        return static_cast<std::uint8_t>(result_ >> 8);
    case RangeId:
        return model_->converterId;
    default:
        return 0xFF;
    }
}

void ConverterBoard::startConversion()
{
    double code = 2048.0 + input_.sampleCounts();
    if (noise_ > 0.0)
        code += noise_ * random_.gaussian();
    // Written so that not-a-number ends at 0 too.
    if (!(code > 0.0))
        code = 0.0;
    else if (code > 4095.0)
        code = 4095.0;
    // Half-even, as the default rounding mode does.
    result_ = static_cast<int>(std::nearbyint(code));
    busyLeft_ = busyReads_;
    resultTaken_ = false;
}

} // namespace redox::sim
