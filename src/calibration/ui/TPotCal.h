#pragma once

#include "calibration/SmoothedReading.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace redox
{

class Clock;
class Instrument;
class Prompter;

// "Potential meter calibration": zero and factor of the four potential-meter
// ranges, edited while the meter reads on the chosen range, with the
// smoothed reading beside them and "Set zero" to take it as the range's
// zero. Edits go straight into the instrument's calibration, which is
// written to the file at program end.
class TPotCal : public QDialog
{
    Q_OBJECT

  public:
    // `clock` is the monotonic millisecond clock the readings are timed on;
    // `prompter` says why a zero is refused.
    TPotCal(Instrument &instrument, const Clock &clock, Prompter &prompter,
            QWidget *parent = nullptr);

    // Handlers, named after their controls. Showing the window runs
    // FormActivate, hiding it FormDeactivate.
    void FormActivate();
    void FormDeactivate();
    void ZeroEditChange();
    void FactorEditChange();
    void Timer1Timer();
    void Button4Click();

    double smoothedPotential() const { return reading_.value(); }
    const SmoothedReading &reading() const { return reading_; }

    QGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label3;
    QComboBox *PotRangeBox;
    QLineEdit *ZeroEdit, *FactorEdit;
    QGroupBox *GroupBox2;
    QLabel *Panel1;
    QPushButton *Button4;
    QPushButton *Button3;
    QTimer *Timer1;

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void buildControls();

    Instrument &instrument_;
    const Clock &clock_;
    Prompter &prompter_;
    SmoothedReading reading_;
};

} // namespace redox
