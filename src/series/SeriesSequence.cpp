/*
 * Tracks one series through its phases. Begin resets all state; the driver then reports each
 * start, end, save, failure or stop request, and each report acts only in the phase it expects and
 * is ignored otherwise. index_ moves on only after a successful save, and saved_ collects the path
 * of each saved run. The outcome text is built when the series ends, from the present index and
 * the saved count. Percent weights each run by its planned time when valid times were given.
 */
#include "series/SeriesSequence.h"

#include "series/SeriesFiles.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace redox
{

void SeriesSequence::Begin(std::vector<SeriesValue> values, QString folder, QString base,
                           SeriesParameter parameter)
{
    values_ = std::move(values);
    parameter_ = std::move(parameter);
    // Times of an earlier series are dropped, so SetRunTimes must be called after Begin.
    runTimes_.clear();
    folder_ = std::move(folder);
    base_ = std::move(base);
    index_ = 0;
    stopRequested_ = false;
    saved_.clear();
    outcome_.clear();
    // An empty list ends at once as Finished with an empty outcome; Value and the texts built on
    // it need at least one value.
    phase_ = values_.empty() ? Phase::Finished : Phase::Waiting;
}

bool SeriesSequence::Active() const
{
    return phase_ == Phase::Waiting || phase_ == Phase::Running || phase_ == Phase::Saving;
}

QString SeriesSequence::Path() const
{
    return QDir(folder_).filePath(SeriesFileName(base_, Value(), parameter_));
}

QString SeriesSequence::ValueText() const
{
    // A count has no unit, so its caption leads ("Cycles 3"); otherwise the unit follows ("50
    // mV/s").
    if (parameter_.Unit.isEmpty())
        return parameter_.Caption + u' ' + Value().Text;
    return Value().Text + u' ' + parameter_.Unit;
}

QString SeriesSequence::RunText() const
{
    return QStringLiteral("Run %1 of %2, %3").arg(index_ + 1).arg(Count()).arg(ValueText());
}

QString SeriesSequence::Named(bool capital) const
{
    return (capital ? QStringLiteral("Run") : QStringLiteral("run")) +
           QStringLiteral(" %1 of %2 (%3)").arg(index_ + 1).arg(Count()).arg(ValueText());
}

void SeriesSequence::SetRunTimes(std::vector<double> seconds)
{
    runTimes_ = std::move(seconds);
}

int SeriesSequence::Percent(double runFraction) const
{
    if (Count() == 0)
        return 0;
    if (phase_ == Phase::Finished)
        return 100;
    // A fraction that is NaN or infinite counts as no progress in the present run.
    const double share = std::isfinite(runFraction) ? std::clamp(runFraction, 0.0, 1.0) : 0.0;
    // A run whose time is not known (or not finite) counts as one share.
    std::vector<double> times(values_.size(), 1.0);
    // Planned times are used only when there is one per value, each finite and not negative, and
    // their sum is above 0; otherwise every run counts as one share.
    if (runTimes_.size() == values_.size() &&
        std::all_of(runTimes_.begin(), runTimes_.end(),
                    [](double t) { return std::isfinite(t) && t >= 0; }) &&
        std::accumulate(runTimes_.begin(), runTimes_.end(), 0.0) > 0)
        times = runTimes_;
    const auto index = std::size_t(std::clamp(index_, 0, Count() - 1));
    // Earlier runs count in full, plus the done share of the present one. Example: times 10, 20,
    // 70 s, index 1, fraction 0.5: done 10 + 10 = 20 of 100 gives 20.
    const double done =
        std::accumulate(times.begin(), times.begin() + std::ptrdiff_t(index), 0.0) +
        share * times[index];
    const double total = std::accumulate(times.begin(), times.end(), 0.0);
    // Rounding down keeps the value below 100 until the done time really reaches the total.
    return int(std::floor(100 * done / total));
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
    // Only the first start after Waiting moves the phase; a start reported in any other phase is
    // ignored.
    if (phase_ == Phase::Waiting)
        phase_ = Phase::Running;
}

void SeriesSequence::RunRefused(const QString &why)
{
    if (phase_ != Phase::Waiting)
        return;
    End(Phase::Failed, Named(true) + QStringLiteral(" could not start; the series stops. ") +
                           SavedText() + (why.isEmpty() ? QString() : u'\n' + why));
}

bool SeriesSequence::RunEnded(bool completed, bool tooFast)
{
    if (phase_ != Phase::Running)
        return false;
    // A stop request wins over a completed run: the run is not saved and the series ends as
    // Stopped, also when the run fell behind its speed.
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
    // Path still uses the present index, so the recorded path is that of the run just saved.
    saved_ << Path();
    // The last run finishes the series even when a stop was requested during it.
    if (index_ + 1 == Count()) {
        End(Phase::Finished, QStringLiteral("The series is complete. ") + SavedText());
        return;
    }
    if (stopRequested_) {
        End(Phase::Stopped,
            QStringLiteral("Stopped after ") + Named(false) + QStringLiteral(". ") + SavedText());
        return;
    }
    // Only here does the index advance, so in Waiting it equals the number of runs saved.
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
    // During Running or Saving the request is only noted; RunEnded or RunSaved turns it into
    // Stopped.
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
