#include "series/SeriesSequence.h"

#include "series/SeriesFiles.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace redox
{

void SeriesSequence::Begin(std::vector<SeriesSpeed> speeds, QString folder, QString base)
{
    speeds_ = std::move(speeds);
    folder_ = std::move(folder);
    base_ = std::move(base);
    index_ = 0;
    stopRequested_ = false;
    saved_.clear();
    outcome_.clear();
    phase_ = speeds_.empty() ? Phase::Finished : Phase::Waiting;
}

bool SeriesSequence::Active() const
{
    return phase_ == Phase::Waiting || phase_ == Phase::Running || phase_ == Phase::Saving;
}

QString SeriesSequence::Path() const
{
    return QDir(folder_).filePath(SeriesFileName(base_, Speed()));
}

QString SeriesSequence::RunText() const
{
    return QStringLiteral("Run %1 of %2, %3 mV/s").arg(index_ + 1).arg(Count()).arg(Speed().Text);
}

QString SeriesSequence::Named(bool capital) const
{
    return (capital ? QStringLiteral("Run") : QStringLiteral("run")) +
           QStringLiteral(" %1 of %2 (%3 mV/s)").arg(index_ + 1).arg(Count()).arg(Speed().Text);
}

int SeriesSequence::Percent(double runFraction) const
{
    if (Count() == 0)
        return 0;
    const double share = std::isfinite(runFraction) ? std::clamp(runFraction, 0.0, 1.0) : 0.0;
    const double done = phase_ == Phase::Finished ? Count() : index_ + share;
    return int(std::floor(100 * done / Count()));
}

QString SeriesSequence::SavedText() const
{
    return saved_.size() == 1 ? QStringLiteral("1 run saved.")
                              : QStringLiteral("%1 runs saved.").arg(saved_.size());
}

void SeriesSequence::End(Phase phase, const QString &outcome)
{
    phase_ = phase;
    outcome_ = outcome;
}

void SeriesSequence::RunStarted()
{
    if (phase_ == Phase::Waiting)
        phase_ = Phase::Running;
}

void SeriesSequence::RunRefused()
{
    if (phase_ != Phase::Waiting)
        return;
    End(Phase::Failed,
        Named(true) + QStringLiteral(" could not start; the series stops. ") + SavedText());
}

bool SeriesSequence::RunEnded(bool completed, bool tooFast)
{
    if (phase_ != Phase::Running)
        return false;
    if (!completed || stopRequested_) {
        End(Phase::Stopped,
            QStringLiteral("Stopped during ") + Named(false) + QStringLiteral(". ") + SavedText());
        return false;
    }
    if (tooFast) {
        End(Phase::Failed, Named(true) +
                               QStringLiteral(" fell behind its sweep speed and was not "
                                              "saved; the series stops. ") +
                               SavedText());
        return false;
    }
    phase_ = Phase::Saving;
    return true;
}

void SeriesSequence::RunSaved()
{
    if (phase_ != Phase::Saving)
        return;
    saved_ << Path();
    if (index_ + 1 == Count()) {
        End(Phase::Finished, QStringLiteral("The series is complete. ") + SavedText());
        return;
    }
    if (stopRequested_) {
        End(Phase::Stopped,
            QStringLiteral("Stopped after ") + Named(false) + QStringLiteral(". ") + SavedText());
        return;
    }
    ++index_;
    phase_ = Phase::Waiting;
}

void SeriesSequence::SaveFailed(const QString &error)
{
    if (phase_ != Phase::Saving)
        return;
    End(Phase::Failed, Named(true) + QStringLiteral(" could not be saved; the series stops. ") +
                           SavedText() + u'\n' + error);
}

void SeriesSequence::RequestStop()
{
    if (!Active())
        return;
    stopRequested_ = true;
    if (phase_ == Phase::Waiting) {
        // The previous run (if any) is saved; the next has not begun.
        const QString after =
            index_ == 0 ? QStringLiteral("Stopped before the first run. ")
                        : QStringLiteral("Stopped after run %1 of %2. ").arg(index_).arg(Count());
        End(Phase::Stopped, after + SavedText());
    }
}

} // namespace redox
