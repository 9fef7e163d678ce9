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

// "Hardware calibration": zero and factor of every current range and every
// potential (D/A) range, edited while the potentiostat runs in two-electrode
// mode on the chosen ranges, with the smoothed cell current beside them and
// "Set zero" to take the present reading as the range's zero. Every edit goes
// straight into the instrument's calibration and switches the potentiostat
// on again with it; the file is written at program end with the rest of the
// instrument's calibration.
class TDeviceCal : public QDialog
{
    Q_OBJECT

  public:
    // `clock` is the monotonic millisecond clock the readings are timed on;
    // `prompter` says why a zero is refused.
    TDeviceCal(Instrument &instrument, const Clock &clock, Prompter &prompter,
               QWidget *parent = nullptr);

    // Handlers, named after their controls. FormActivate loads the edits
    // and switches the potentiostat on; showing the window runs it, hiding
    // it runs FormDeactivate.
    void FormActivate();
    void FormDeactivate();
    void ComboBox1Change();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();
    void Timer1Timer();
    void Button2Click();

    // Display row of the chosen current range.
    int displayRow() const;
    int rowOffset() const { return rowOffset_; }
    double electrodePotential() const { return electrodePotential_; }
    double smoothedCurrent() const { return reading_.value(); }
    const SmoothedReading &reading() const { return reading_; }

    QGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label3;
    QComboBox *ComboBox1;
    QLineEdit *Edit1, *Edit2;
    QGroupBox *GroupBox2;
    QLabel *Label7, *Label4, *Label5;
    QComboBox *ComboBox2;
    QLineEdit *Edit3, *Edit4;
    QGroupBox *GroupBox3;
    QLabel *Panel1;
    QPushButton *Button2;
    QGroupBox *GroupBox4;
    QLineEdit *Edit5;
    QLabel *Label6;
    QPushButton *Button1;
    QTimer *Timer1;

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void buildControls();
    void FormCreate();
    void fillCurrentRanges();

    Instrument &instrument_;
    const Clock &clock_;
    Prompter &prompter_;
    int rowOffset_ = 0;
    // The model the current-range list was built for.
    int listModel_ = 0;
    double electrodePotential_ = 0;
    SmoothedReading reading_;
};

} // namespace redox
