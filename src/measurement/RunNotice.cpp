#include "measurement/RunNotice.h"

#include "common/NumberText.h"

#include <QStringList>

namespace redox
{

double ComfortablePeriod(double readingTime)
{
    return readingTime / LateFraction;
}

LateCause LatenessCause(const RunReview &run)
{
    if (run.points <= 0 || (!run.tooFast && run.counts.late == 0))
        return LateCause::None;
    const bool knownReading = run.readingTime > 0;
    if (knownReading && run.measPeriod < ComfortablePeriod(run.readingTime))
        return LateCause::SweepTooFast;
    // The verdict of the stop with most points late is the boards' limit
    // whatever the reading time was thought to be; without a reading time
    // the verdict alone says so.
    const bool mostLate = 2 * std::int64_t(run.counts.late) > run.points;
    if (run.tooFast && (mostLate || !knownReading))
        return LateCause::SweepTooFast;
    return LateCause::BusyPc;
}

QString RunNotice::Text() const
{
    return advice.isEmpty() ? facts : facts + u'\n' + advice;
}

RunNotice ReviewRun(const RunReview &run, const ClipAdvice &clip)
{
    RunNotice notice;
    const LateCause cause = LatenessCause(run);
    const QString period = PeriodText(run.measPeriod);
    // A run stopped before its first point (during the preelectrolysis) was
    // not behind any sweep.
    const bool tooFast = run.tooFast && run.points > 0;
    QStringList facts;
    if (tooFast)
        facts << (cause == LateCause::SweepTooFast
                      ? QStringLiteral("Sweep speed too fast: the boards could not keep up with "
                                       "the measurement period of %1.")
                      : QStringLiteral("Sweep speed too fast: the run fell behind its measurement "
                                       "period of %1."))
                     .arg(period);
    const QString flagged = FlagRunMessage(run.counts, run.mostLate, run.measPeriod, clip);
    if (!flagged.isEmpty())
        facts << flagged;
    notice.facts = facts.join(u'\n');

    const bool knownReading = run.readingTime > 0;
    switch (cause) {
    case LateCause::SweepTooFast:
        notice.advice =
            knownReading
                ? QStringLiteral("Choose a slower sweep or a larger potential step: one reading "
                                 "takes about %1, and the boards keep every step on time at a "
                                 "measurement period of %2 or more.")
                      .arg(PeriodText(run.readingTime), PeriodText(ComfortablePeriod(run.readingTime)))
                : QStringLiteral("Choose a slower sweep or a larger potential step: the boards "
                                 "need a longer measurement period.");
        break;
    case LateCause::BusyPc:
        // The same words for every run it concerns, so that a series says
        // them once.
        notice.advice =
            QStringLiteral("The PC was busy with other work for a while: the boards keep the "
                           "measurement period easily%1. The sweep need not be slower; close "
                           "other programs and run again if the flagged points matter.")
                .arg(knownReading ? QStringLiteral(", one reading taking about %1")
                                        .arg(PeriodText(run.readingTime))
                                  : QString());
        break;
    case LateCause::None:
        break;
    }
    // A few late points on a busy PC are marked on the graph and in the
    // file; a box that waits for OK after every such run teaches the
    // operator to click it away unread.
    const bool fewLate = std::int64_t(run.counts.late) * 100 <= run.points;
    notice.waitsForOk = !notice.IsEmpty() && (tooFast || run.counts.clipped > 0 ||
                                              cause == LateCause::SweepTooFast || !fewLate);
    return notice;
}

} // namespace redox
