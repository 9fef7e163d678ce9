#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

namespace redox
{

// Writes the settings file soon after a setting changes, not only when the
// program closes cleanly, so that a crash or a power cut keeps the sweep,
// the simulated cell, the recent files and the window's choices. Changes in
// quick succession (typing a value) make one write, a second after the
// last; during a run the write waits until the run has stopped, so it
// never competes with the measurement. The file is written as a whole,
// atomically, by the same routine as at close.
class SettingsAutoSave : public QObject
{
    Q_OBJECT

  public:
    struct Calls {
        std::function<bool(QString *reason)> write; // false with why
        std::function<bool()> busy;                 // a run is going on
        std::function<void(const QString &)> tell;  // a failed write, once in a row
    };

    SettingsAutoSave(QWidget &window, Calls calls);

    // Every edit, box, button and checkable menu choice of the window
    // counts as a setting.
    void WatchControlsOf(QWidget &window);
    // The checkable menu choices (analyses, scale labels, cycle colours)
    // that `owner` holds.
    void WatchChoicesOf(QObject &owner);

    bool Pending() const { return timer_.isActive(); }
    // The window is closing and writes the file itself; nothing after that.
    void Cancel()
    {
        closed_ = true;
        timer_.stop();
    }

  public slots:
    void Changed();

  private:
    void WriteNow();

    Calls calls_;
    QTimer timer_;
    bool failureTold_ = false;
    bool closed_ = false;
};

} // namespace redox
