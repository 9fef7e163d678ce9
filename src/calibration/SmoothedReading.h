#pragma once

#include <optional>

namespace redox
{

// The reading the calibration and monitor windows show: each tick's mean,
// smoothed half way, with what the windows need to judge it.
//
// Settled: a range change or a new calibration switches the board on
// anew, and the readings of the previous setting say nothing about the new
// one; nor does the first tick after it, while amplifier and cell still
// move. The reading counts as settled once two consecutive tick means
// differ by no more than one converter count, neither of them overloaded,
// and the smoothed value is within a count of the latest mean; a reading
// that starts to drift again is unsettled again. "Set zero" is
// offered only on a settled reading.
//
// Overloaded: a tick in which any conversion sat at the end of the
// converter's scale (code 0 or 4095, or no answer at all). Its mean is cut
// off by the converter and is no measurement of the input.
class SmoothedReading
{
  public:
    // Forgets the ticks so far; the smoothing goes on from `first`, one
    // reading taken on the new setting.
    void restart(double first);
    // One tick: the mean of its readings, the size of one converter count
    // in the reading's unit, and whether a conversion was at full scale.
    void add(double mean, double countSize, bool overload);

    double value() const { return value_; }
    bool settled() const { return settled_; }
    bool overloaded() const { return overloaded_; }

  private:
    double value_ = 0;
    std::optional<double> lastMean_;
    bool settled_ = false;
    bool overloaded_ = false;
};

// What a reading display shows for an overloaded reading.
inline constexpr const char *kOverloadText = "Overload";

} // namespace redox
