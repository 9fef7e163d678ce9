#pragma once

#include "series/SeriesSequence.h"

#include <QObject>
#include <QStringList>
#include <QString>

namespace redox
{

class Prompter;
class SeriesHost;

// Carries out a series on the program: sets each value of its parameter
// (the sweep speed, or another field of the technique), starts each run,
// saves and overlays what ran to its end, and ends the series with the
// operator's own text back in that field. The sequence decides; this
// only acts on the host and tells the window.
class SeriesDriver final : public QObject
{
    Q_OBJECT

  public:
    SeriesDriver(SeriesHost &host, Prompter &prompter, QObject *parent = nullptr);

    // Checks the entries, asks once about files of the series that exist
    // already, and starts the first run. False (with the reason shown) when
    // the series does not start.
    bool Start(const QString &values, const QString &folder, const QString &base,
               const SeriesParameter &parameter = SweepSpeedParameter());
    // Between runs the series ends at once; during a run the run stops and
    // is not saved. What was saved stays.
    void Stop();
    // Called by the program whenever a run has stopped, the series' own or not.
    void RunEnded(bool tooFast);

    const SeriesSequence &Sequence() const { return sequence_; }
    // The fields a series can set, as the host's technique has them.
    std::vector<SeriesParameter> Parameters() const;
    int Percent() const;

  signals:
    void Changed();

  private:
    void RunEndedLater(bool completed, bool tooFast);
    void StartNext();
    void Finish();
    void Tell(const QString &text);

    SeriesHost &host_;
    Prompter &prompter_;
    SeriesSequence sequence_;
    // The field's text the points on screen were measured with: the field
    // must hold it when the series ends, as a later Save writes it into the file.
    QString shownDataText_;
    // The notes of the series' runs and what to change, told once at its end.
    QStringList runNotes_;
    QStringList runAdvice_;
};

} // namespace redox
