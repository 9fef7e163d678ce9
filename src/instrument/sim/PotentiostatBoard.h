#pragma once

#include "instrument/sim/SimModels.h"

#include <cstdint>

namespace redox::sim
{

// The potentiostat's control word: current range in bits 5-7, working mode
// in bits 0-4. Mode codes the model does not know leave the cell released,
// the safe state of a real potentiostat.
class PotentiostatBoard
{
  public:
    enum class Mode { Off, Potentiostat, Meter };

    void setModel(const BoardModel &model);
    void writeControl(std::uint8_t word);
    std::uint8_t identification() const;

    std::uint8_t controlWord() const { return word_; }
    Mode mode() const { return mode_; }
    // 2, 3 or 4 while driving the cell, else 0.
    int electrodeSystem() const { return electrodes_; }
    // Index into the model's current-range table; a field beyond the table
    // selects its most sensitive range.
    int currentRange() const { return range_; }

  private:
    const BoardModel *model_ = &ModelBoards(0);
    std::uint8_t word_ = 0;
    Mode mode_ = Mode::Off;
    int electrodes_ = 0;
    int range_ = 0;
};

} // namespace redox::sim
