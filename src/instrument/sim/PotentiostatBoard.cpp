/*
 * Decodes the potentiostat control word against the current model's mode codes, keeping the range,
 * mode and electrode count that the identification and the simulated system read.
 */
#include "instrument/sim/PotentiostatBoard.h"

namespace redox::sim
{

void PotentiostatBoard::setModel(const BoardModel &model)
{
    model_ = &model;
    writeControl(model.offMode);
}

void PotentiostatBoard::writeControl(std::uint8_t word)
{
    word_ = word;
    range_ = word >> 5;
    // With 7 ranges, a field of 7 becomes index 6.
    if (range_ >= model_->currentRanges)
        range_ = model_->currentRanges - 1;

    const std::uint8_t mode = word & 0x1F;
    mode_ = Mode::Off;
    electrodes_ = 0;
    if (mode == model_->meterMode) {
        mode_ = Mode::Meter;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (model_->electrodeModes[i] == mode) {
            mode_ = Mode::Potentiostat;
            // Index 0 holds the 2-electrode mode, so i + 2 gives 2, 3 or 4.
            electrodes_ = i + 2;
            return;
        }
    }
}

std::uint8_t PotentiostatBoard::identification() const
{
    return static_cast<std::uint8_t>(model_->potentiostatId +
                                     (mode_ == Mode::Potentiostat ? 1 : 0));
}

} // namespace redox::sim
