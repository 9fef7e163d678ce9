#pragma once

#include "calibration/SmoothedReading.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace redox
{

class Clock;
class Instrument;

// "Electrode potential in open circuit": the potentiostat releases the cell
// and the meter shows the electrode's potential, smoothed, in millivolts, on
// the meter range that covers the planned sweep. Escape closes it.
class Tshowsem : public QDialog
{
    Q_OBJECT

  public:
    // `maxAbsPotential` gives the larger magnitude of the potential-axis
    // limits (V) at the moment the window is shown; `clock` is the monotonic
    // millisecond clock the readings are timed on.
    Tshowsem(Instrument &instrument, const Clock &clock, std::function<double()> maxAbsPotential,
             QWidget *parent = nullptr);

    // Handlers. Showing the window runs FormActivate, hiding it FormDeactivate.
    void FormActivate();
    void FormDeactivate();
    void Timer1Timer();
    // Escape closes the window; true when the key was used.
    bool FormKeyDown(int key);

    double smoothedPotential() const { return reading_.value(); }

    QLabel *Label1, *Label2;
    QLabel *Panel1;
    QPushButton *Button1;
    QTimer *Timer1;

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void buildControls();

    Instrument &instrument_;
    const Clock &clock_;
    std::function<double()> maxAbsPotential_;
    SmoothedReading reading_;
};

} // namespace redox
