#pragma once

#include "analysis/PeakFit.h"
#include "analysis/SweepLegs.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace redox
{

// Why a cycle has no peak in one direction: its legs that way show none, or
// the converter clipped their current, so the top was never measured.
enum class MissingPeak { NoPeak, Clipped };

// The main anodic and cathodic peak of one cycle and what they give together.
// The first peak of a measurement is measured against its foot baseline.
// Every peak on the leg after a turn sits on the decaying current of the
// peak before the turn, which is what its height is measured from, whether
// that peak is of the same cycle or ends the one before (PeakAfterTurn.h).
// The peak potentials are read on the current over these baselines.
struct CyclePeaks {
    int cycle = 0;
    std::optional<PeakFit> anodic;
    std::optional<PeakFit> cathodic;
    bool anodicFirst = true;

    // All three are NaN unless both peaks were found.
    double halfWave = 0;   // V, (Epa + Epc) / 2
    double separation = 0; // V, Epa - Epc
    double ratio = 0;      // |ipa / ipc|

    // Why a peak that is not there is missing.
    MissingPeak anodicMissing = MissingPeak::NoPeak;
    MissingPeak cathodicMissing = MissingPeak::NoPeak;
    // The cycle's points: first ... last of those passed.
    std::int32_t first = 0;
    std::int32_t last = -1;
};

// Peaks of every cycle. `cycles` gives each point's cycle number (the values
// the graph computes); consecutive points sharing a number form one cycle.
// Pass every point of the measurement, even when one cycle is shown: a
// cycle's first peak is measured on the decay of the last one before it,
// whenever the current runs on across the cycles' boundary (a cycle that
// begins afresh, its current jumping at the turn by more than half the
// decaying current, is read on its own). Flagged points (a non-zero entry of
// `flags`) are left out of the peaks; see PeakFlags.h for marking them.
std::vector<CyclePeaks> PeaksPerCycle(std::span<const DataPoint> points,
                                      std::span<const std::uint8_t> cycles,
                                      std::span<const std::uint8_t> flags = {});

// The per-cycle table as tab-separated text, one header line and one line per
// cycle, CR LF ended: potentials in mV with one decimal (whatever the axis),
// currents in the display unit (`unitFactor` A per unit, named `unitText`)
// with the decimals their largest value needs (both current columns alike,
// so that one column never mixes them), the ratio with two. A value that is
// not there says why: "clipped" or "no peak" for a peak, "no Epa", "no Epc"
// or "no peaks" for what would follow from it.
QString PeakTableText(const std::vector<CyclePeaks> &peaks, double unitFactor,
                      const QString &unitText);

} // namespace redox
