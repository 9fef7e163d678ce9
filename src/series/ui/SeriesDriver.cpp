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

std::vector<SeriesParameter> SeriesDriver::Parameters() const
{
    return host_.Parameters();
}

bool SeriesDriver::Start(const QString &values, const QString &folder, const QString &base,
                         const SeriesParameter &parameter)
{
    if (sequence_.Active())
        return false;
    if (host_.RunGoing()) {
        Tell(QStringLiteral("A run is going on: stop it before starting a series."));
        return false;
    }
    SeriesValueList list = ParseSeriesValues(values, parameter);
    if (!list.Problem.isEmpty()) {
        Tell(list.Problem);
        return false;
    }
    // The base name first: a folder is not made for a series that cannot start.
    if (SeriesFolderMissing(folder) && SeriesBaseProblem(base.trimmed()).isEmpty()) {
        if (prompter_.message(Prompter::Icon::Question, kCaption, CreateFolderQuestion(folder),
                              Prompter::Yes | Prompter::No) != Prompter::Yes)
            return false;
        QString error;
        if (!CreateSeriesFolder(folder, &error)) {
            Tell(error);
            return false;
        }
    }
    const QString target = SeriesTargetProblem(folder, base.trimmed());
    if (!target.isEmpty()) {
        Tell(target);
        return false;
    }
    const QStringList existing = ExistingSeriesFiles(folder, base.trimmed(), list.Values, parameter);
    if (!existing.isEmpty() &&
        prompter_.message(Prompter::Icon::Question, kCaption,
                          ReplaceFilesQuestion(existing, int(list.Values.size())),
                          Prompter::Yes | Prompter::No) != Prompter::Yes)
        return false;

    shownDataText_ = host_.ParameterText(parameter);
    runNotes_.clear();
    runAdvice_.clear();
    host_.HoldRunNotes(true);
    std::vector<double> times;
    for (const SeriesValue &value : list.Values)
        times.push_back(host_.PlannedRunSeconds(parameter, value));
    sequence_.Begin(std::move(list.Values), folder, base.trimmed(), parameter);
    sequence_.SetRunTimes(std::move(times));
    StartNext();
    return true;
}

void SeriesDriver::StartNext()
{
    if (sequence_.phase() != SeriesSequence::Phase::Waiting)
        return;
    // A value the field does not take would run with the number in force
    // and be saved under the value's name.
    const QString refused = host_.SetParameterText(sequence_.Parameter(), sequence_.Value().Text);
    if (!refused.isEmpty()) {
        sequence_.RunRefused(refused);
    } else {
        host_.StirSolution();
        if (host_.StartRun()) {
            sequence_.RunStarted();
            shownDataText_ = sequence_.Value().Text;
        } else {
            sequence_.RunRefused();
        }
    }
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
    // The facts of a saved run only: a stopped run leaves no file to look
    // at, and the outcome of the series names a run too fast to be saved.
    // What to change is said once, however many runs it concerns.
    const RunNote note = host_.TakeRunNote();
    const QString value = sequence_.ValueText();
    const auto advise = [&] {
        if (!note.advice.isEmpty() && !runAdvice_.contains(note.advice))
            runAdvice_ << note.advice;
    };
    if (sequence_.RunEnded(completed, tooFast)) {
        const QString path = sequence_.Path();
        QString error;
        if (host_.SaveRun(path, &error)) {
            sequence_.RunSaved();
            if (!note.facts.isEmpty())
                runNotes_ << value + QStringLiteral(": ") + note.facts;
            advise();
            host_.AddOverlay(path);
        } else {
            sequence_.SaveFailed(error);
        }
    } else if (tooFast && sequence_.phase() == SeriesSequence::Phase::Failed) {
        advise();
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
    host_.SetParameterText(sequence_.Parameter(), shownDataText_);
    host_.HoldRunNotes(false);
    emit Changed();
    // One message at the end: how the series failed, the notes of its runs,
    // and what to change.
    const bool failed = sequence_.phase() == SeriesSequence::Phase::Failed;
    QStringList parts;
    if (failed)
        parts << sequence_.Outcome();
    if (!runNotes_.isEmpty())
        parts << QStringLiteral("Points were flagged in this series (the files keep the flags):\n\n") +
                     runNotes_.join(u'\n');
    parts << runAdvice_;
    if (!parts.isEmpty())
        prompter_.message(failed ? Prompter::Icon::Warning : Prompter::Icon::Information, kCaption,
                          parts.join(QStringLiteral("\n\n")), Prompter::Ok);
}

int SeriesDriver::Percent() const
{
    return sequence_.Percent(
        sequence_.phase() == SeriesSequence::Phase::Running ? host_.RunFraction() : 0.0);
}

} // namespace redox
