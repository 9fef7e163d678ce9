#include "series/ui/SeriesDriver.h"

#include "common/ui/Prompter.h"
#include "series/SeriesFiles.h"
#include "series/SeriesHost.h"

#include <QTimer>

namespace redox
{

namespace
{
const QString kCaption = QStringLiteral("Series of runs");
}

SeriesDriver::SeriesDriver(SeriesHost &host, Prompter &prompter, QObject *parent)
    : QObject(parent), host_(host), prompter_(prompter)
{
}

void SeriesDriver::Tell(const QString &text)
{
    prompter_.message(Prompter::Icon::Information, kCaption, text, Prompter::Ok);
}

bool SeriesDriver::Start(const QString &speeds, const QString &folder, const QString &base)
{
    if (sequence_.Active())
        return false;
    if (host_.RunGoing()) {
        Tell(QStringLiteral("A run is going on: stop it before starting a series."));
        return false;
    }
    SeriesSpeedList list = ParseSeriesSpeeds(speeds);
    if (!list.Problem.isEmpty()) {
        Tell(list.Problem);
        return false;
    }
    const QString target = SeriesTargetProblem(folder, base.trimmed());
    if (!target.isEmpty()) {
        Tell(target);
        return false;
    }
    const QStringList existing = ExistingSeriesFiles(folder, base.trimmed(), list.Speeds);
    if (!existing.isEmpty() &&
        prompter_.message(Prompter::Icon::Question, kCaption,
                          ReplaceFilesQuestion(existing, int(list.Speeds.size())),
                          Prompter::Yes | Prompter::No) != Prompter::Yes)
        return false;

    shownDataSpeed_ = host_.SweepSpeedText();
    runNotes_.clear();
    host_.HoldRunNotes(true);
    sequence_.Begin(std::move(list.Speeds), folder, base.trimmed());
    StartNext();
    return true;
}

void SeriesDriver::StartNext()
{
    if (sequence_.phase() != SeriesSequence::Phase::Waiting)
        return;
    host_.SetSweepSpeedText(sequence_.Speed().Text);
    host_.StirSolution();
    if (host_.StartRun()) {
        sequence_.RunStarted();
        shownDataSpeed_ = sequence_.Speed().Text;
    }
    else
        sequence_.RunRefused();
    if (sequence_.Active())
        emit Changed();
    else
        Finish();
}

void SeriesDriver::Stop()
{
    if (!sequence_.Active())
        return;
    sequence_.RequestStop();
    if (host_.RunGoing())
        host_.StopRun();
    else if (!sequence_.Active())
        Finish();
}

void SeriesDriver::RunEnded(bool tooFast)
{
    if (sequence_.phase() != SeriesSequence::Phase::Running)
        return;
    // The run is still unwinding from its last tick here; the save, the
    // overlay's redraw and the next run come once it has.
    const bool completed = host_.RunCompleted();
    QTimer::singleShot(0, this, [this, completed, tooFast] { RunEndedLater(completed, tooFast); });
}

void SeriesDriver::RunEndedLater(bool completed, bool tooFast)
{
    if (sequence_.phase() != SeriesSequence::Phase::Running)
        return;
    // Only a saved run's note: a stopped run leaves no file to look at.
    const QString note = host_.TakeRunNote();
    const QString speed = sequence_.Speed().Text;
    if (sequence_.RunEnded(completed, tooFast)) {
        const QString path = sequence_.Path();
        QString error;
        if (host_.SaveRun(path, &error)) {
            sequence_.RunSaved();
            if (!note.isEmpty())
                runNotes_ << QStringLiteral("%1 mV/s: %2").arg(speed, note);
            host_.AddOverlay(path);
        } else {
            sequence_.SaveFailed(error);
        }
    }
    if (!sequence_.Active()) {
        Finish();
        return;
    }
    emit Changed();
    QTimer::singleShot(0, this, &SeriesDriver::StartNext);
}

void SeriesDriver::Finish()
{
    host_.SetSweepSpeedText(shownDataSpeed_);
    host_.HoldRunNotes(false);
    emit Changed();
    if (sequence_.phase() == SeriesSequence::Phase::Failed)
        prompter_.message(Prompter::Icon::Warning, kCaption, sequence_.Outcome(), Prompter::Ok);
    if (!runNotes_.isEmpty())
        Tell(QStringLiteral("Points were flagged in this series (the files keep the flags):\n\n") +
             runNotes_.join(u'\n'));
}

int SeriesDriver::Percent() const
{
    return sequence_.Percent(
        sequence_.phase() == SeriesSequence::Phase::Running ? host_.RunFraction() : 0.0);
}

} // namespace redox
