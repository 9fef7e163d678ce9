#include "instrument/sim/BoardErrors.h"

#include "instrument/sim/Random.h"

namespace redox::sim
{

namespace
{

constexpr double MaxZeroCounts = 4.0;
constexpr double MaxGainError = 0.02;

template <std::size_t N> void fill(std::array<RangeError, N> &ranges, Random &random)
{
    for (auto &range : ranges) {
        range.zero = random.uniform(-MaxZeroCounts, MaxZeroCounts);
        range.gain = 1.0 + random.uniform(-MaxGainError, MaxGainError);
    }
}

} // namespace

BoardErrors MakeBoardErrors(int model, bool present)
{
    BoardErrors errors;
    if (!present)
        return errors;
    Random random(0x5EEDB0A4Du + static_cast<std::uint64_t>(model));
    fill(errors.current, random);
    fill(errors.potential, random);
    fill(errors.meter, random);
    return errors;
}

} // namespace redox::sim
