#pragma once

#include "instrument/sim/Random.h"
#include "instrument/sim/SimModels.h"

#include <cstdint>

namespace redox::sim
{

// What the A/D converter's input carries when a conversion starts, in counts
// from the nominal zero (2048), before noise and quantisation.
class AnalogInput
{
  public:
    virtual double sampleCounts() = 0;

  protected:
    ~AnalogInput() = default;
};

// ADX-648 / ADX-648a / ADX-640: a 12-bit D/A converter, a 12-bit A/D
// converter and their range register, on four consecutive registers.
//
// A conversion samples the input when it starts (ADX-648: the start
// register; ADX-640, which has none: the first status poll after the last
// result was taken), then reports busy for a few status reads before the
// result. The D/A output follows the code when its low byte is written.
class ConverterBoard
{
  public:
    explicit ConverterBoard(AnalogInput &input);

    void setModel(const BoardModel &model);
    // Counts rms, 0.5 unless set; not-a-number, negative and zero mean none.
    void setNoise(double countsRms);
    double noise() const { return noise_; }
    // Status reads that answer busy before the result; at least 0.
    void setBusyReads(int reads);

    // Register accesses at offset 0-3 from the model's first converter
    // register; nothing answers at an offset the board does not have.
    void write(int offset, std::uint8_t value);
    std::uint8_t read(int offset);

    int dacCode() const { return dacCode_; }
    // Range register: bits 1-2 choose the A/D range, bits 3-4 the D/A range.
    std::uint8_t rangeRegister() const { return range_; }
    int dacRange() const { return (range_ >> 3) & 3; }
    int adcRange() const { return (range_ >> 1) & 3; }
    int lastResult() const { return result_; }

    static constexpr std::uint8_t BusyStatus = 0x80;

  private:
    void startConversion();

    AnalogInput &input_;
    const BoardModel *model_ = &ModelBoards(0);
    Random random_;
    double noise_ = 0.5;
    int busyReads_ = 2;

    std::uint8_t dacHigh_ = 0x08;
    int dacCode_ = 2048;
    std::uint8_t range_ = 0;
    int result_ = 2048;
    int busyLeft_ = 0;
    // The ADX-640 converts again once its last result was read.
    bool resultTaken_ = true;
};

} // namespace redox::sim
