#pragma once

#include "study/LineFit.h"
#include "study/Nicholson.h"
#include "study/RandlesSevcik.h"
#include "study/StudyRow.h"

#include <optional>
#include <vector>

namespace redox
{

// What Nicholson's method makes of one speed's peak separation.
struct SpeedKinetics {
    double nDeltaEp = 0;     // mV at 25 C, NaN without both peaks
    bool reversible = false; // below kReversibleLimit: k0 too large to measure
    std::optional<Psi> psi;
    double rateConstant = 0; // cm/s, NaN when it cannot be given
};

// The study of a set of measurements of one couple at several speeds.
struct StudyResults {
    // Peak heights (A, magnitudes) against sqrt(v) (sqrt(V/s)), one line per
    // direction; nothing with fewer than two speeds showing that peak.
    std::optional<LineFit> anodic, cathodic;
    double diffusionAnodic = 0, diffusionCathodic = 0; // cm2/s, NaN without a line
    // The peak that comes first in a cycle rises from a flat foot and gives
    // the diffusion coefficient; the one after the turn is read on a decay.
    bool anodicForward = true;
    double diffusion = 0;                // cm2/s, from the forward line
    double diffusionError = 0;           // cm2/s, from the slope's error
    std::vector<SpeedKinetics> kinetics; // one per row
    double rateConstant = 0;             // cm/s, mean over the speeds that give one; NaN if none
    int rateConstantSpeeds = 0;
};

StudyResults RunStudy(const std::vector<StudyRow> &rows, const CellConstants &constants);

// The study as tab-separated text, CR LF ended, units in the headers: the
// table (one line per row, empty cells for what was not found) ...
QString StudyTableText(const std::vector<StudyRow> &rows, const StudyResults &results);
// ... and the results with the constants they rest on.
QString StudyResultsText(const StudyResults &results, const CellConstants &constants);

} // namespace redox
