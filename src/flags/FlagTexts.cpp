/*
 * Turns per-point flag bits and their counts into English for the operator: a message of one
 * paragraph per kind of flag for a run, a short readout for one point, and a report line. Small
 * helpers shape the numbers. PointsText picks singular or plural, ShortNumber trims a
 * three-decimal text, and AmpereText scales a current into the largest unit that leaves at least
 * 1. A late step and too few readings both become the one word "late" here, as they do in
 * CountFlags, so a point's readout and the run's counts agree.
 */
#include "flags/FlagTexts.h"

#include "common/NumberText.h"

#include <QStringList>
#include <cmath>

namespace redox
{

namespace
{

// Singular only for exactly 1; 0 and negative counts take the plural, so 0 gives "0 points were".
QString PointsText(int n)
{
    return n == 1 ? QStringLiteral("1 point was") : QStringLiteral("%1 points were").arg(n);
}

// Up to three decimals, without trailing zeros: 2.5 ms, 200 uA, 312.04 ms.
QString ShortNumber(double value)
{
    QString text = FixedText(value, 3);
    // Only a text with a decimal point is trimmed, so an integer text such as "200" keeps its
    // zeros: "2.500" becomes "2.5", and "3.000" loses its zeros and then the point.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString MillisecondText(double seconds)
{
    // Seconds become milliseconds before trimming: 0.31204 s gives "312.04 ms".
    return ShortNumber(seconds * 1000) + QStringLiteral(" ms");
}

} // namespace

QString AmpereText(double amperes)
{
    // Units run from largest to smallest, and the loop takes the first whose factor the magnitude
    // reaches.
    static const struct {
        double factor;
        const char *unit;
    } units[] = {{1, "A"}, {1e-3, "mA"}, {1e-6, "uA"}, {1e-9, "nA"}, {1e-12, "pA"}};
    // The magnitude picks the unit while the sign stays in the printed number, so -2e-4 A reads as
    // "-200 uA".
    const double magnitude = std::fabs(amperes);
    for (const auto &u : units) {
        // A little below 1 still reads as 1 of the unit: 2e-4 / 1e-6 is 199.99...
        if (magnitude >= u.factor * (1 - 1e-9))
            return ShortNumber(amperes / u.factor) + u' ' + QLatin1String(u.unit);
    }
    // Zero and NaN fail every comparison above and land here, as do currents below 1 pA, so 0 A is
    // printed in pA.
    return ShortNumber(amperes / 1e-12) + QStringLiteral(" pA");
}

QString FlagRunMessage(const FlagCounts &counts, double mostLate, double measPeriod,
                       const ClipAdvice &advice)
{
    // Each kind with a nonzero count adds one paragraph; with no flags the join yields an empty
    // string.
    QStringList parts;
    if (counts.clipped > 0) {
        QString text = QStringLiteral("%1 clipped: the current went beyond the %2 range.")
                           .arg(PointsText(counts.clipped), advice.rangeText);
        // An empty wider range means the run already used the least sensitive one, so no axis is
        // suggested.
        if (advice.widerRangeText.isEmpty())
            text += QStringLiteral(" No current range is larger.");
        else
            text += QStringLiteral(" A current axis beyond %1 selects the %2 range, which holds "
                                   "up to %3.")
                        .arg(AmpereText(advice.rangeLimit), advice.widerRangeText,
                             AmpereText(advice.widerLimit));
        parts << text;
    }
    if (counts.late > 0) {
        // The two-string arg fills %1 and %2, and the integer arg after it fills %3. The tolerance
        // shown is a quarter of the period: 0.025 s for 0.1 s.
        QString text = QStringLiteral("%1 late").arg(PointsText(counts.late));
        // A mostLate of 0 means no flagged lateness was recorded, so the "by up to" part is left
        // out.
        if (mostLate > 0)
            text += QStringLiteral(", by up to %1").arg(MillisecondText(mostLate));
        // Facts only: what to change depends on why, which the run's review
        // tells (a sweep too fast for the boards, or a busy PC).
        text += QStringLiteral(" (a step may come %1 late at the measurement period of %2; a "
                               "point needs %3 readings).")
                    .arg(PeriodText(LateTolerance(measPeriod)), PeriodText(measPeriod))
                    .arg(MinReadingsPerPoint);
        parts << text;
    }
    if (counts.gap > 0)
        parts << QStringLiteral("%1 measured with a gap: the PC read no current for part of "
                                "the step, so the point's current stands for only part of it.")
                     .arg(PointsText(counts.gap));
    return parts.join(u'\n');
}

QString FlagReadout(std::uint8_t flags)
{
    QStringList words;
    if (flags & pfClipped)
        words << QStringLiteral("clipped");
    // Both bits read as "late", matching CountFlags.
    if (flags & (pfLate | pfFewReadings))
        words << QStringLiteral("late");
    if (flags & pfGap)
        words << QStringLiteral("gap");
    if (words.isEmpty())
        return {};
    // The text starts with a space so it can follow other readout text directly; pfClipped|pfGap
    // gives " Flagged point: clipped, gap".
    return QStringLiteral(" Flagged point: ") + words.join(QStringLiteral(", "));
}

QString FlagReportLine(const FlagCounts &counts)
{
    // Clipped and late are always printed, even at 0, while gap appears only when nonzero: counts
    // {0, 2, 0} give "Flagged points: 0 clipped, 2 late".
    QString line = QStringLiteral("Flagged points: %1 clipped, %2 late")
                       .arg(counts.clipped)
                       .arg(counts.late);
    if (counts.gap > 0)
        line += QStringLiteral(", %1 gap").arg(counts.gap);
    return line;
}

} // namespace redox
