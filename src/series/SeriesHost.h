#pragma once

#include "series/SeriesValues.h"

#include <QString>
#include <vector>

namespace redox
{

// The note after one run: what happened, and what to change, which a series
// says once for all its runs.
struct RunNote {
    QString facts;
    QString advice;
};

// What a series needs of the program: the method's fields, the run as the
// Run command starts it, the save of a run to a named file and the overlays.
// The main window's side implements it; the series itself owns none of
// these, so it runs the same on real boards and on the simulator.
class SeriesHost
{
  public:
    virtual ~SeriesHost() = default;

    // The fields of the technique in use that a series can set, in its order.
    virtual std::vector<SeriesParameter> Parameters() const = 0;
    virtual QString ParameterText(const SeriesParameter &parameter) const = 0;
    // As the operator types it: the field's rule takes it. Returns why the
    // field did not take the text, empty when it did.
    virtual QString SetParameterText(const SeriesParameter &parameter, const QString &text) = 0;

    // Starts a run as the Run command does, with its checks and questions;
    // false when it did not start (the reason has been shown then).
    virtual bool StartRun() = 0;
    // Before each run: the solution at rest again, as the chemist stirs it
    // between runs. A run leaves a depleted layer at the electrode in still
    // solution, and the next run's peak would be too low by it.
    virtual void StirSolution() = 0;
    virtual void StopRun() = 0;
    virtual bool RunGoing() const = 0;
    // Whether the run that ended last ran to its end by itself.
    virtual bool RunCompleted() const = 0;
    // Share of the present run's planned time done, 0 to 1.
    virtual double RunFraction() const = 0;
    // Seconds a run takes with the field at this value and the rest of the
    // method as it is set; 0 when that is not known.
    virtual double PlannedRunSeconds(const SeriesParameter &parameter,
                                     const SeriesValue &value) const = 0;

    // Saves the measurement as File, Save does, to this file.
    virtual bool SaveRun(const QString &path, QString *error) = 0;
    // While a series goes on, the note that follows a run (the verdict and
    // its flagged points) is kept for the series instead of waiting for OK
    // between its runs; TakeRunNote gives the last run's note (empty when
    // none) and clears it.
    virtual void HoldRunNotes(bool hold) = 0;
    virtual RunNote TakeRunNote() = 0;
    virtual void AddOverlay(const QString &path) = 0;
};

} // namespace redox
