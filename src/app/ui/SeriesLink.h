#pragma once

#include "series/SeriesHost.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace redox
{

class Prompter;
class RunStation;
class SeriesDriver;
class SeriesWindow;
class TSDIAppForm;
class MainCommands;
struct SweepParameters;

// The series of runs on this program: the document's fields, its Run
// command, its save and its overlays, and the series window in the run menu.
class SeriesLink final : public QObject, public SeriesHost
{
  public:
    SeriesLink(TSDIAppForm &form, MainCommands &commands, RunStation &station, Prompter &prompter);
    // The window goes with the link it works through, whichever of the main
    // window's children goes first.
    ~SeriesLink() override;

    // "Work, Series...": the series window, made at its first use.
    void Series1Click();
    // Where the series window's "Study" sends the files it saved.
    void SetStudy(std::function<void(const QStringList &)> study) { study_ = std::move(study); }

    std::vector<SeriesParameter> Parameters() const override;
    QString ParameterText(const SeriesParameter &parameter) const override;
    QString SetParameterText(const SeriesParameter &parameter, const QString &text) override;
    bool StartRun() override;
    void StirSolution() override;
    void StopRun() override;
    bool RunGoing() const override;
    bool RunCompleted() const override;
    double RunFraction() const override;
    double PlannedRunSeconds(const SeriesParameter &parameter,
                             const SeriesValue &value) const override;
    bool SaveRun(const QString &path, QString *error) override;
    void AddOverlay(const QString &path) override;
    void HoldRunNotes(bool hold) override;
    RunNote TakeRunNote() override;

  private:
    // A run's seconds with these numbers and the sweep's limits in force.
    double PlannedSeconds(const SweepParameters &sweep) const;

    TSDIAppForm &form_;
    MainCommands &commands_;
    RunStation &station_;
    Prompter &prompter_;
    std::unique_ptr<SeriesDriver> driver_;
    QPointer<SeriesWindow> window_; // a child of the main window
    int runsEnded_ = 0;
    RunNote runNote_;
    bool holdingNotes_ = false;
    std::function<void(const QStringList &)> study_;
};

} // namespace redox
