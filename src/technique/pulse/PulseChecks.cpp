/*
 * Checks differential pulse and square wave parameters before a run and returns the first problem
 * as a message the operator can act on, or an empty string when there is none. Each PulseProblem
 * first refuses non-finite numbers and its own technique's entries. It then uses StaircaseProblem
 * for the step, window and point count, and PhaseProblem for each timed phase. The checks run in a
 * fixed order and stop at the first message, so a later check is reached only when every earlier
 * one has passed.
 */
#include "technique/pulse/PulseChecks.h"

#include "common/NumberText.h"
#include "measurement/RunPlan.h"

#include <cmath>
#include <initializer_list>

namespace redox
{

namespace
{

QString MilliVolts(double volts)
{
    // Parameters are held in volts, and the messages show them in millivolts.
    return SignificantText(volts * 1000) + QStringLiteral(" mV");
}

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// What both techniques share: the staircase, the window and the store.
QString StaircaseProblem(double initial, double final, double step, double window)
{
    // Zero and negative steps are refused. Both callers have already stopped NaN through
    // AllFinite.
    if (!(step > 0))
        return QStringLiteral("Enter a potential step greater than 0 mV.");
    if (!(window > 0))
        return QStringLiteral("Enter a sampling window greater than 0 ms.");
    // The points are counted with their own rounding. For example, 100 to 700 mV in 5 mV steps
    // gives floor(120 + 0.5) = 120 steps, plus the start, for 121 points.
    const double points = std::floor(std::abs(final - initial) / step + 0.5) + 1;
    if (!(points <= MaxRunPoints))
        return QStringLiteral("The run needs %1 points from %2 to %3 in steps of %4, more than "
                              "the %5 one run can hold: enter a larger potential step.")
            .arg(FixedText(std::min(points, 1e12), 0), MilliVolts(initial), MilliVolts(final),
                 MilliVolts(step), FixedText(MaxRunPoints, 0));
    return {};
}

// A phase the timer must time, and the window that samples its end.
QString PhaseProblem(double duration, const QString &what, const QString &remedy, double window)
{
    // A phase must last at least one count of the timer that paces it.
    if (!PeriodCanBePaced(duration))
        return QStringLiteral("%1 of %2 is shorter than the %3 the instrument's timer counts: %4.")
            .arg(what, PeriodText(duration), PeriodText(MinMeasPeriod), remedy);
    // A relative slack of 1e-9 lets a window equal to its phase pass despite rounding, for example
    // a 50 ms window against a half period of 0.5 / 10 Hz.
    if (window > duration * (1 + 1e-9))
        return QStringLiteral("The sampling window of %1 is longer than %2 of %3 it samples: "
                              "enter a shorter sampling window.")
            .arg(PeriodText(window), what.toLower(), PeriodText(duration));
    return {};
}

} // namespace

QString PulseProblem(const DifferentialPulse &p)
{
    if (!AllFinite({p.initial, p.final, p.step, p.amplitude, p.pulseWidth, p.interval, p.window}))
        return QStringLiteral("Enter a number for every pulse parameter.");
    // A differential pulse's amplitude is signed and may be negative, so only zero is refused.
    if (p.amplitude == 0)
        return QStringLiteral("Enter a pulse amplitude other than 0 mV.");
    if (!(p.pulseWidth > 0))
        return QStringLiteral("Enter a pulse width greater than 0 ms.");
    // The base phase lasts the interval less the pulse width, so an equal width would leave it no
    // time. For example, an interval of 0.1 s with a width of 0.05 s leaves 0.05 s before the
    // pulse.
    if (!(p.interval > p.pulseWidth))
        return QStringLiteral("The pulse width of %1 leaves no time before the pulse in the "
                              "interval of %2: enter a longer interval or a shorter pulse.")
            .arg(PeriodText(p.pulseWidth), PeriodText(p.interval));
    QString problem = StaircaseProblem(p.initial, p.final, p.step, p.window);
    if (problem.isEmpty())
        problem = PhaseProblem(p.pulseWidth, QStringLiteral("The pulse"),
                               QStringLiteral("enter a longer pulse width"), p.window);
    if (problem.isEmpty())
        problem = PhaseProblem(
            p.interval - p.pulseWidth, QStringLiteral("The time before the pulse"),
            QStringLiteral("enter a longer interval or a shorter pulse width"), p.window);
    return problem;
}

QString PulseProblem(const SquareWave &p)
{
    if (!AllFinite({p.initial, p.final, p.step, p.amplitude, p.frequency, p.window}))
        return QStringLiteral("Enter a number for every square wave parameter.");
    // A square wave's amplitude takes its sign from the staircase, so it must be entered as
    // positive.
    if (!(p.amplitude > 0))
        return QStringLiteral("Enter a square wave amplitude greater than 0 mV.");
    if (!(p.frequency > 0))
        return QStringLiteral("Enter a frequency greater than 0 Hz.");
    QString problem = StaircaseProblem(p.initial, p.final, p.step, p.window);
    if (problem.isEmpty())
        problem = PhaseProblem(0.5 / p.frequency, QStringLiteral("The half period"),
                               QStringLiteral("enter a lower frequency"), p.window);
    return problem;
}

} // namespace redox
