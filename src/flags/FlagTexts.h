#pragma once

#include "flags/PointFlags.h"

#include <QString>
#include <cstdint>

namespace redox
{

// The status text while the run's latest point is clipped.
inline const QString kCurrentBeyondRange = QStringLiteral("Current beyond range");

// The current range a run used and the one the operator should pick instead.
// The program chooses the range from the current axis, so the advice is an
// axis: any axis beyond the used range's limit selects the next wider one.
// What the clipped currents really were no reading tells.
struct ClipAdvice {
    QString rangeText;      // "1 uA"
    double rangeLimit = 0;  // A: the largest current axis that selects it
    QString widerRangeText; // empty when the run used the least sensitive range
    double widerLimit = 0;  // A: about what the wider range holds
};

// "200 uA": amperes in the largest of the program's current units that
// leaves at least 1, with up to three significant decimals.
QString AmpereText(double amperes);

// What a run's flags say: how many points were clipped and which current
// axis would have held them (or at least the next range), how many were late
// and by how much at most, against the period the panel shows, and how many
// had a gap in their readings. Empty when no point is flagged. Whether a
// slower sweep would help is the run's review's to say (RunNotice), not this
// text's.
QString FlagRunMessage(const FlagCounts &counts, double mostLate, double measPeriod,
                       const ClipAdvice &advice);

// A marker's readout of a flagged point, in the analysis panel the marker
// click empties: " Flagged point: clipped", "... late", "... clipped, late";
// "... gap"; empty for a point without flags.
QString FlagReadout(std::uint8_t flags);

// The report's line: "Flagged points: 12 clipped, 0 late", with ", 3 gap"
// when points had gaps.
QString FlagReportLine(const FlagCounts &counts);

} // namespace redox
