#pragma once

#include "series/SeriesValues.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace redox
{

// The course of a series of runs, one per value of its parameter (the sweep
// speed unless another field was chosen) in the order given.
// It decides, the driver carries out: which run comes next, whether an
// ended run is saved, and how and why the series ended.
//
//   Waiting --RunStarted--> Running --RunEnded(save)--> Saving --RunSaved--> Waiting
//                                                         (the next run) or Finished
//   A refused start or a failed save ends it as Failed; a run that ends
//   before its end (a stop) as Stopped, without a save; a stop asked for
//   between runs as Stopped at once.
class SeriesSequence
{
  public:
    enum class Phase { Idle, Waiting, Running, Saving, Finished, Stopped, Failed };

    void Begin(std::vector<SeriesValue> values, QString folder, QString base,
               SeriesParameter parameter = SweepSpeedParameter());
    // The planned time of each run, in the order of the values: the slow
    // runs take most of a series, and its progress counts time, not runs.
    // Without them (or with none that takes time) every run counts alike.
    void SetRunTimes(std::vector<double> seconds);

    Phase phase() const { return phase_; }
    // A series is going on until it has finished, stopped or failed.
    bool Active() const;
    int Index() const { return index_; }
    int Count() const { return int(values_.size()); }
    const SeriesParameter &Parameter() const { return parameter_; }
    const SeriesValue &Value() const { return values_[std::size_t(index_)]; }
    // The present value with its unit: "50 mV/s".
    QString ValueText() const;
    // The file the present run is saved to.
    QString Path() const;
    // "Run 3 of 6, 50 mV/s".
    QString RunText() const;
    // Percent of the whole series' time done, given the share of the present
    // run's time.
    int Percent(double runFraction) const;
    const QStringList &SavedFiles() const { return saved_; }
    // How the series ended, for the window (and for a message box when it failed).
    const QString &Outcome() const { return outcome_; }

    void RunStarted();
    // The run did not start; `why`, when given, follows the outcome (the
    // field did not take the value).
    void RunRefused(const QString &why = {});
    // Returns true when the run is to be saved: it ran to its end. A run
    // that fell behind its speed holds no usable curve for its value.
    bool RunEnded(bool completed, bool tooFast);
    void RunSaved();
    void SaveFailed(const QString &error);
    void RequestStop();

  private:
    QString Named(bool capital) const; // "Run 3 of 6 (50 mV/s)"
    QString SavedText() const;
    void End(Phase phase, const QString &outcome);

    Phase phase_ = Phase::Idle;
    std::vector<SeriesValue> values_;
    SeriesParameter parameter_;
    std::vector<double> runTimes_;
    QString folder_;
    QString base_;
    int index_ = 0;
    bool stopRequested_ = false;
    QStringList saved_;
    QString outcome_;
};

} // namespace redox
