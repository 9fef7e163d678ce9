#pragma once

#include <array>
#include <cstdint>

namespace redox::sim
{

// What the boards of one instrument model are, seen from the register bus.
// This is the hardware's side of the contract: the simulator keeps its own
// copy rather than borrowing the instrument's tables, so a slip in either
// shows up as a wrong reading instead of cancelling out.
struct BoardModel {
    std::uint8_t potentiostatRegister;
    // The potentiostat answers this value while released and value + 1 while
    // it drives the cell.
    std::uint8_t potentiostatId;
    // Mode field (control word bits 0-4) for 2, 3 and 4 electrodes;
    // NoMode where the potentiostat has no such system.
    std::array<std::uint8_t, 3> electrodeModes;
    std::uint8_t offMode;
    std::uint8_t meterMode;

    // First of the converter's registers: +0 D/A high nibble / A/D low byte,
    // +1 D/A low byte / A/D status and high nibble, +2 range / identification,
    // +3 conversion start (only where startRegister is set).
    std::uint8_t converterRegister;
    bool startRegister;
    std::uint8_t converterId;

    int currentRanges;
    // Amperes per A/D count, least sensitive range first.
    const double *currentWeights;
    // The PSXG-417's current amplifier inverts: more anodic current gives a
    // lower code.
    bool mirroredCurrent;
    // Volts per A/D count of the four meter ranges (5 V, 2 V, 0.5 V, 0.2 V).
    const double *meterWeights;
};

inline constexpr int ModelCount = 4;
inline constexpr int MaxCurrentRanges = 8;
inline constexpr int PotentialRanges = 4;
inline constexpr int MeterRanges = 4;
inline constexpr std::uint8_t NoMode = 0xFF;

// Volts per D/A count of the four potential ranges, every model.
inline constexpr std::array<double, PotentialRanges> DacWeights{0.0025, 0.001, 0.00025, 0.0001};

// The A/D range the potentiostat's current output is scaled for: its output
// is one nominal range per volt on this range's count weight.
inline constexpr int CurrentOutputMeterRange = 1;

inline constexpr std::uint8_t TimerStopRegister = 132;  // also count bits 0-7
inline constexpr std::uint8_t TimerStartRegister = 133; // also count bits 8-15
inline constexpr std::uint8_t TimerResetRegister = 134; // also count bits 16-23
inline constexpr std::uint8_t TimerTopRegister = 135;   // count bits 24-31

// Model 0-3; any other number gives model 0.
const BoardModel &ModelBoards(int model);

} // namespace redox::sim
