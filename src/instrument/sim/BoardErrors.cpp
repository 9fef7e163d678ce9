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

// The first model built on the same potentiostat board as `model`.
int FirstModelWithPotentiostat(int model)
{
    const BoardModel &boards = ModelBoards(model);
    for (int other = 0; other < ModelCount; ++other) {
        const BoardModel &candidate = ModelBoards(other);
        if (candidate.potentiostatRegister == boards.potentiostatRegister &&
            candidate.potentiostatId == boards.potentiostatId)
            return other;
    }
    return model;
}

} // namespace

BoardErrors MakeBoardErrors(int model, bool present)
{
    BoardErrors errors;
    if (!present)
        return errors;
    // One board, one set of errors: the configurations that share a
    // potentiostat share its calibration file, and a calibration made on
    // one must hold on the other.
    const int board = FirstModelWithPotentiostat(model);
    Random random(0x5EEDB0A4Du + static_cast<std::uint64_t>(board));
    fill(errors.current, random);
    fill(errors.potential, random);
    fill(errors.meter, random);
    return errors;
}

} // namespace redox::sim
