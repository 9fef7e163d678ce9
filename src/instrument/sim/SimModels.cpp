#include "instrument/sim/SimModels.h"

namespace redox::sim
{

namespace
{

// PSX-416: 1 A down to 100 nA; PSXG-417/474: 1 mA down to 1 nA.
constexpr double WeightsA[] = {1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
constexpr double WeightsB[] = {1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12};

// The PSX-416's meter input is divided for a full scale of exactly 2048
// counts; the later boards have 5.12 V full scale on the 5 V range.
constexpr double MeterM0[] = {0.00244, 0.000976, 0.000244, 0.0000976};
constexpr double MeterM1[] = {0.0025, 0.001, 0.00025, 0.0001};

constexpr BoardModel Models[ModelCount] = {
    // MQS-2: PSX-416, ADX-648, CT-332
    {118, 218, {11, 7, NoMode}, 8, 19, 148, true, 248, 8, WeightsA, false, MeterM0},
    // MQS-2: PSXG-417, ADX-648, CT-332
    {116, 216, {1, 7, NoMode}, 0, 29, 148, true, 248, 7, WeightsB, true, MeterM1},
    // MQS-2: PSXG-474, ADX-648a, CT-332
    {174, 74, {1, 5, 7}, 0, 29, 148, true, 248, 7, WeightsB, false, MeterM1},
    // MQS2: PSXG-474, ADX-640, CT-332
    {174, 74, {1, 5, 7}, 0, 29, 140, false, 240, 7, WeightsB, false, MeterM1},
};

} // namespace

const BoardModel &ModelBoards(int model)
{
    if (model < 0 || model >= ModelCount)
        model = 0;
    return Models[model];
}

} // namespace redox::sim
