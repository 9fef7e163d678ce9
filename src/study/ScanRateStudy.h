#pragma once

#include "study/LineFit.h"
#include "study/Nicholson.h"
#include "study/RandlesSevcik.h"
#include "study/StudyRow.h"

#include <QStringList>
#include <limits>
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

// A peak counts only when it stands clear of the noise of its cycle by this
// factor twice over: its height over its baseline, and its current over the
// median current of the cycle. The second holds a noise-only file, whose
// "peak" is the largest wiggle measured against a baseline carried far
// beyond the few points it was drawn through, to the few noise widths its
// raw currents span.
inline constexpr double kPeakToNoise = 10;

// How the study is asked to take its files.
struct StudyOptions {
    // A peak read from points the run flagged is shown but left out of D
    // and k0 unless this is set.
    bool useFlaggedPeaks = false;
    // cm2/s: a D known beforehand, which k0 then rests on in place of the
    // one the peaks give; NaN: none.
    double knownDiffusion = std::numeric_limits<double>::quiet_NaN();
    // Which peaks give D: the anodic ones (true), the cathodic ones (false),
    // or, when not chosen, those of the first wave, the species in the bulk.
    std::optional<bool> anodicGivesDiffusion;
};

// Which peaks of one row the lines and k0 use, and why any other is not.
struct RowUse {
    bool anodic = false, cathodic = false;
    QStringList notes; // "no cathodic peak", "Epa read from flagged points: left out", ...
};

// The study of a set of measurements of one couple at several speeds.
struct StudyResults {
    // Peak heights (A, magnitudes) against sqrt(v) (sqrt(V/s)), one line per
    // direction; nothing with fewer than two speeds showing that peak.
    std::optional<LineFit> anodic, cathodic;
    double diffusionAnodic = 0, diffusionCathodic = 0; // cm2/s, NaN without a line
    // The peaks of the form in the bulk give the diffusion coefficient, as
    // Randles-Sevcik with the bulk concentration has it (the one after the
    // turn is read on a decay).
    bool anodicForward = true;
    bool directionChosen = false; // the direction was chosen, not read off the files
    // cm2/s, from the forward line; with the working curve, from the line
    // through each peak over its ratio to a reversible linear-sweep peak.
    double diffusion = 0;
    bool diffusionOnCurve = false;
    // With the working curve: the forward line D comes from, through each
    // peak over its ratio, and the smallest of those peaks (A).
    std::optional<LineFit> forwardOnCurve;
    double smallestOnCurve = 0;
    double diffusionError = 0;           // cm2/s, from the slope's error
    std::vector<RowUse> uses;            // one per row
    QStringList files;                   // the row's files, for the notes
    std::vector<SpeedKinetics> kinetics; // one per row
    double rateConstant = 0;             // cm/s, mean over the speeds that give one; NaN if none
    int rateConstantSpeeds = 0;
    // Whether k0 rests on a D known beforehand, and whether its psi came
    // from the working curve of the files' own staircases.
    bool knownDiffusion = false;
    bool workingCurve = false;
};

// The rows in order of speed. A peak is left out, with a note, when the
// file shows none, when it does not stand clear of the noise (both: the
// file is pure noise), when it was read from flagged points (unless
// `options` take those), and every peak of a file whose speed an earlier
// row already has (a second file at one speed would weigh it twice).
StudyResults RunStudy(const std::vector<StudyRow> &rows, const CellConstants &constants,
                      const StudyOptions &options = {});

// The study as tab-separated text, CR LF ended, units in the headers: the
// table (one line per row, empty cells for what was not found) ...
QString StudyTableText(const std::vector<StudyRow> &rows, const StudyResults &results);
// ... and the results with the constants they rest on, then a line
// "Note<TAB>file<TAB>notes" for each file with a peak missing or left out.
QString StudyResultsText(const StudyResults &results, const CellConstants &constants);

} // namespace redox
