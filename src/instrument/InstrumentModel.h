#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace redox {

// One range of a converter path: its caption, the largest magnitude it is
// chosen for (twice the nominal range) and its weight per converter count.
struct RangeInfo {
    const char *text;
    double limit;
    double weight;
};

inline constexpr int kModelCount = 4;
inline constexpr int kMaxCurrentRanges = 8;
inline constexpr int kPotentialRangeCount = 4;
inline constexpr int kMeterRangeCount = 4;

// Everything that differs between the four configurations of the
// measurement system. The index into ModelTable() is the model number used
// in the settings file and the instrument list.
struct ModelInfo {
    const char *listText;
    const char *calibrationFile;
    const char *potentiostatLabel;
    const char *converterLabel;   // shown for both the A/D and the D/A row
    const char *timerLabel;
    int maxElectrodes;            // largest electrode system the potentiostat has

    std::span<const RangeInfo> currentRanges;   // index 0 least sensitive
    double currentSign;           // PSXG-417 delivers inverted current codes
    std::span<const RangeInfo, kMeterRangeCount> meterRanges;

    std::uint8_t potentiostatRegister;            // control word / identification
    std::array<std::uint8_t, 2> potentiostatIds;
    std::uint8_t converterRegister;               // D/A high bits / A/D low byte
    bool startsConversion;                        // ADX-640 converts without a start write
    std::uint8_t converterId;
    std::array<std::uint8_t, 3> electrodeCodes;   // systems 2, 3, 4; 0 where absent
    std::uint8_t offBits;                         // low bits of the "off" control word
    std::uint8_t meterRangeBit;                   // low bit of the meter range value
    std::uint8_t meterModeWord;                   // control word of potential-meter mode

    // Converter board registers around converterRegister.
    std::uint8_t dacHighRegister() const { return converterRegister; }
    std::uint8_t dacLowRegister() const { return converterRegister + 1; }
    std::uint8_t adcLowRegister() const { return converterRegister; }
    std::uint8_t adcStatusRegister() const { return converterRegister + 1; }
    std::uint8_t rangeRegister() const { return converterRegister + 2; }
    std::uint8_t startRegister() const { return converterRegister + 3; }
    int currentRangeCount() const { return static_cast<int>(currentRanges.size()); }
};

// Model 0..3. Callers validate the number first (IsValidModel).
const ModelInfo &ModelTable(int model);
inline bool IsValidModel(int model) { return model >= 0 && model < kModelCount; }

// D/A output ranges, the same on every model.
std::span<const RangeInfo, kPotentialRangeCount> PotentialRanges();

// The potential-meter range values the meter calibration passes to
// PotentiometerOn (5, 2, 0.5, 0.2 V).
double MeterRangeValue(int index);

// Timer CT-332 registers and rate.
inline constexpr std::uint8_t kTimerStopRegister = 132;   // also count bits 0-7
inline constexpr std::uint8_t kTimerStartRegister = 133;  // also count bits 8-15
inline constexpr std::uint8_t kTimerResetRegister = 134;  // also count bits 16-23
inline constexpr std::uint8_t kTimerTopRegister = 135;    // count bits 24-31
inline constexpr double kTimerSecondsPerCount = 0.00001;

// The range rule shared by current, potential and meter: start at the most
// sensitive range and step towards index 0 while the magnitude is strictly
// above the range's limit.
int ChooseRange(double magnitude, std::span<const RangeInfo> ranges);

} // namespace redox
