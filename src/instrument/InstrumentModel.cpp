/*
 * Holds the fixed range tables and per-model settings of the four configurations, and the rule
 * that picks a range for a magnitude; Instrument looks these up by model number and range index.
 */
#include "instrument/InstrumentModel.h"

#include <cmath>

namespace redox {

namespace {

// PSX-416
constexpr RangeInfo kCurrentTableA[] = {
    {"1 A", 2, 1e-3},        {"100 mA", 0.2, 1e-4},  {"10 mA", 0.02, 1e-5},
    {"1 mA", 2e-3, 1e-6},    {"100 uA", 2e-4, 1e-7}, {"10 uA", 2e-5, 1e-8},
    {"1 uA", 2e-6, 1e-9},    {"100 nA", 2e-7, 1e-10},
};

// PSXG-417, PSXG-474
constexpr RangeInfo kCurrentTableB[] = {
    {"1 mA", 2e-3, 1e-6},   {"100 uA", 2e-4, 1e-7}, {"10 uA", 2e-5, 1e-8},
    {"1 uA", 2e-6, 1e-9},   {"100 nA", 2e-7, 1e-10}, {"10 nA", 2e-8, 1e-11},
    {"1 nA", 2e-9, 1e-12},
};

constexpr RangeInfo kPotentialTable[kPotentialRangeCount] = {
    {"5 V", 5, 0.0025}, {"2 V", 2, 0.001}, {"0.5 V", 0.5, 0.00025}, {"0.2 V", 0.2, 0.0001},
};

// The PSX-416's meter input divides slightly differently from the later boards.
constexpr RangeInfo kMeterTableM0[kMeterRangeCount] = {
    {"5 V", 5, 0.00244}, {"2 V", 2, 0.000976}, {"500 mV", 0.5, 0.000244}, {"200 mV", 0.2, 0.0000976},
};
constexpr RangeInfo kMeterTableM1[kMeterRangeCount] = {
    {"5 V", 5, 0.0025}, {"2 V", 2, 0.001}, {"500 mV", 0.5, 0.00025}, {"200 mV", 0.2, 0.0001},
};

constexpr double kMeterRangeValues[kMeterRangeCount] = {5, 2, 0.5, 0.2};

// Models 2 and 3 name the same calibration file, so they read and write one shared calibration.
const ModelInfo kModels[kModelCount] = {
    {"MQS-2: PSX-416, ADX-648, CT-332", "psx416.cal", "PSX-416", "ADX-648", "CT-332", 3,
     kCurrentTableA, +1.0, kMeterTableM0,
     118, {218, 219}, 148, true, 248, {11, 7, 0}, 8, 1, 19},
    {"MQS-2: PSXG-417, ADX-648, CT-332", "psxg417.cal", "PSXG-417", "ADX-648", "CT-332", 3,
     kCurrentTableB, -1.0, kMeterTableM1,
     116, {216, 217}, 148, true, 248, {1, 7, 0}, 0, 0, 93},
    {"MQS-2: PSXG-474, ADX-648a, CT-332", "psxg474.cal", "PSXG-474", "ADX-648", "CT-332", 4,
     kCurrentTableB, +1.0, kMeterTableM1,
     174, {74, 75}, 148, true, 248, {1, 5, 7}, 0, 0, 93},
    {"MQS2: PSXG-474, ADX-640, CT-332", "psxg474.cal", "PSXG-474", "ADX-640", "CT-332", 4,
     kCurrentTableB, +1.0, kMeterTableM1,
     174, {74, 75}, 140, false, 240, {1, 5, 7}, 0, 0, 93},
};

} // namespace

const ModelInfo &ModelTable(int model)
{
    // Indexes without a check, so the number must already pass IsValidModel.
    return kModels[model];
}

std::span<const RangeInfo, kPotentialRangeCount> PotentialRanges()
{
    return kPotentialTable;
}

double MeterRangeValue(int index)
{
    // Also unchecked: the index must be 0..3.
    return kMeterRangeValues[index];
}

int ChooseRange(double magnitude, std::span<const RangeInfo> ranges)
{
    const double m = std::fabs(magnitude);
    int index = static_cast<int>(ranges.size()) - 1;
    // On the potential table, 3 V steps from index 3 past the limits 0.2, 0.5 and 2 to index 0,
    // and 0.15 V stays at index 3. A magnitude above index 0's limit still gets index 0, and a NaN
    // compares false and keeps the most sensitive range.
    while (index > 0 && m > ranges[index].limit)
        --index;
    return index;
}

} // namespace redox
