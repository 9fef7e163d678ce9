#pragma once

#include "analysis/PeakFit.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace redox
{

// A stretch of points swept in one direction.
struct SweepLeg {
    std::int32_t first = 0;
    std::int32_t last = 0;
    int direction = 0; // +1 toward positive potentials, -1 toward negative

    std::int32_t size() const { return last - first + 1; }
};

// The legs of points[from..to]: a new leg begins where the potential turns.
// Points repeating the previous potential stay in the leg they follow.
std::vector<SweepLeg> SplitLegs(std::span<const DataPoint> points, std::int32_t from,
                                std::int32_t to);

// The foot of a leg is where its baseline is read: after the first 2 % of the
// leg (at least 2 points), which still carry the charging transient of the
// switch-on or of the turn, the next 10 % (at least 5 points). The baseline
// is the least-squares line through the foot, extrapolated over the leg.
struct Foot {
    std::int32_t first = 0;
    std::int32_t last = 0;
    Baseline line;
    double noise = 0; // A, rms distance of the foot points from the line
};
std::optional<Foot> LegFoot(std::span<const DataPoint> points, const SweepLeg &leg);

// The main peak of a leg in its own direction (anodic on a rising leg,
// cathodic on a falling one) against the foot baseline. It must stand
// clear of the noise (more than five times the foot's rms) and the current
// must fall back after it by at least 2 % of its height (and three times the
// noise) before the leg ends: a wave cut off by the turn has no peak.
struct LegPeak {
    SweepLeg leg;
    Foot foot;
    PeakFit fit;
};
std::optional<LegPeak> MainPeakOfLeg(std::span<const DataPoint> points, const SweepLeg &leg);

// The main anodic and cathodic peak of one cycle and what they give together.
// The peak that comes first is measured against its foot baseline. The one
// after the turn sits on the decaying current of the first, which is what
// its height is measured from: where the turn lies within 250 mV past the
// first peak, by Nicholson's equation for the switching point; further out,
// against the forward current's diffusion decay carried on past the turn
// (details in CyclePeaks.cpp). The peak potentials are read on the current
// over these baselines.
struct CyclePeaks {
    int cycle = 0;
    std::optional<PeakFit> anodic;
    std::optional<PeakFit> cathodic;
    bool anodicFirst = true;

    // All three are NaN unless both peaks were found.
    double halfWave = 0;   // V, (Epa + Epc) / 2
    double separation = 0; // V, Epa - Epc
    double ratio = 0;      // |ipa / ipc|
};

// Peaks of every cycle. `cycles` gives each point's cycle number (the values
// the graph computes); consecutive points sharing a number form one cycle.
// The points are those shown: pass only what the graph draws.
std::vector<CyclePeaks> PeaksPerCycle(std::span<const DataPoint> points,
                                      std::span<const std::uint8_t> cycles);

// The per-cycle table as tab-separated text, one header line and one line per
// cycle, CR LF ended: potentials in mV with `potentialDigits` decimals,
// currents in the display unit (`unitFactor` A per unit, named `unitText`)
// with `currentDigits` decimals; a value that was not found is left empty.
QString PeakTableText(const std::vector<CyclePeaks> &peaks, double unitFactor,
                      const QString &unitText, int potentialDigits, int currentDigits);

} // namespace redox
