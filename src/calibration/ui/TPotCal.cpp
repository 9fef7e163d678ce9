/*
 * Runs the potential-meter calibration window. The constructor fills the range list once. Showing
 * the window runs FormActivate, which loads the chosen range's stored zero and factor texts,
 * starts the reading timer, switches the meter onto that range and restarts the smoothing. Each
 * timer tick averages fresh readings, updates the panel, and enables "Set zero" only once the
 * reading has settled. Every edit is stored and then reruns FormActivate, so the meter reads again
 * under the new calibration. Hiding the window stops the timer and switches the meter off.
 */
#include "calibration/ui/TPotCal.h"

#include "calibration/MeterCalibration.h"
#include "calibration/ReadingAverage.h"
#include "calibration/ZeroSetting.h"
#include "calibration/ui/CalibrationEdits.h"
#include "calibration/ui/ReadingPanel.h"
#include "common/ui/Named.h"
#include "common/ui/Prompter.h"
#include "instrument/Instrument.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace redox
{

namespace
{

// Reading period of the timer, in milliseconds: five ticks a second.
constexpr int kPotTimerIntervalMs = 200;

} // namespace

TPotCal::TPotCal(Instrument &instrument, const Clock &clock, Prompter &prompter, QWidget *parent)
    : QDialog(parent), instrument_(instrument), clock_(clock), prompter_(prompter)
{
    buildControls();
    // FormCreate: the meter ranges are the same four on every model, so the
    // list built now stays right whatever model is chosen later.
    const QSignalBlocker block(PotRangeBox);
    // Blocked because currentIndexChanged is already connected to FormActivate, which would
    // otherwise switch the meter on before the window is shown.
    PotRangeBox->addItems(MeterRangeTexts(instrument_.model()));
    PotRangeBox->setCurrentIndex(0);
}

void TPotCal::buildControls()
{
    setObjectName(QStringLiteral("TPotCal"));
    setWindowTitle(QStringLiteral("Potential meter calibration"));

    GroupBox1 = new QGroupBox(QStringLiteral(" Calibration of potential "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = Named(new QLabel(QStringLiteral("Potential range"), GroupBox1), "Label1");
    PotRangeBox = new QComboBox(GroupBox1);
    PotRangeBox->setObjectName(QStringLiteral("PotRangeBox"));
    Label2 = Named(new QLabel(QStringLiteral("Zero (-100 .. 100)"), GroupBox1), "Label2");
    ZeroEdit = MakeCalibrationEdit(GroupBox1, "ZeroEdit");
    Label3 = Named(new QLabel(QStringLiteral("Factor (0.9 .. 1.1)"), GroupBox1), "Label3");
    FactorEdit = MakeCalibrationEdit(GroupBox1, "FactorEdit");
    auto *form = new QFormLayout(GroupBox1);
    form->addRow(Label1, PotRangeBox);
    form->addRow(Label2, ZeroEdit);
    form->addRow(Label3, FactorEdit);

    GroupBox2 = new QGroupBox(QStringLiteral(" Read potential "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Panel1 = MakeReadingPanel(GroupBox2, "Panel1", QColor(192, 192, 192), 21,
                              QStringLiteral("0.0 mV"), QStringLiteral("-000.00 mV"));
    Button4 = new QPushButton(QStringLiteral("&Set zero"), GroupBox2);
    Button4->setObjectName(QStringLiteral("Button4"));
    // Like Close, Set zero must not take Enter while a zero or factor is being typed.
    Button4->setAutoDefault(false);
    auto *readLayout = new QVBoxLayout(GroupBox2);
    readLayout->addWidget(Panel1);
    readLayout->addWidget(Button4, 0, Qt::AlignHCenter);

    Button3 = new QPushButton(QStringLiteral("&Close"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    // Enter ends the typing of a zero or factor; it must not close the
    // window that is being calibrated.
    Button3->setAutoDefault(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kPotTimerIntervalMs);

    auto *grid = new QGridLayout(this);
    grid->addWidget(GroupBox1, 0, 0);
    grid->addWidget(GroupBox2, 0, 1);
    grid->addWidget(Button3, 1, 1, Qt::AlignRight);
    // The dialog takes the layout's preferred size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Choosing another range runs FormActivate, which loads that range's texts and switches the
    // meter onto it.
    connect(PotRangeBox, &QComboBox::currentIndexChanged, this, &TPotCal::FormActivate);
    connect(ZeroEdit, &QLineEdit::textChanged, this, &TPotCal::ZeroEditChange);
    connect(FactorEdit, &QLineEdit::textChanged, this, &TPotCal::FactorEditChange);
    connect(Button4, &QPushButton::clicked, this, &TPotCal::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
    connect(Timer1, &QTimer::timeout, this, &TPotCal::Timer1Timer);
}

void TPotCal::FormActivate()
{
    // The list index is used both as the calibration entry index and as the meter range passed to
    // the instrument.
    const int r = PotRangeBox->currentIndex();
    {
        // The store already holds these texts: loading them is not an edit.
        const QSignalBlocker bz(ZeroEdit), bf(FactorEdit);
        const CalibrationEntry &e = instrument_.calibration().entry(CalibrationGroup::Meter, r);
        ZeroEdit->setText(e.zeroText);
        FactorEdit->setText(e.factorText);
    }
    // Enabling a running timer must not push its next tick back.
    if (!Timer1->isActive())
        Timer1->start();
    // The meter is switched on first, so the restart seeds the smoothing with a reading on the new
    // range and drops values from the previous one.
    instrument_.PotentiometerOn(Instrument::meterRangeValue(r));
    reading_.restart(instrument_.PotentiometerGetPotential());
    // Kept off until Timer1Timer finds the restarted reading settled.
    Button4->setEnabled(false);
}

void TPotCal::FormDeactivate()
{
    Timer1->stop();
    instrument_.PotentiometerOff();
}

void TPotCal::ZeroEditChange()
{
    // The text is stored for the range now chosen. FormActivate then reloads the same texts with
    // signals blocked and restarts the meter and the smoothing under the changed calibration.
    StoreCalibrationText(instrument_, CalibrationGroup::Meter, PotRangeBox->currentIndex(),
                         &CalibrationEntry::zeroText, ZeroEdit->text());
    FormActivate();
}

void TPotCal::FactorEditChange()
{
    StoreCalibrationText(instrument_, CalibrationGroup::Meter, PotRangeBox->currentIndex(),
                         &CalibrationEntry::factorText, FactorEdit->text());
    FormActivate();
}

void TPotCal::Timer1Timer()
{
    // Averages potentiometer readings over one tick, timed on clock_. The full-scale conversion is
    // what lets the tick be flagged as overloaded.
    const TickReading tick = AverageTick(
        clock_, [this] { return instrument_.PotentiometerGetPotential(); },
        [this] { return instrument_.conversionAtFullScale(); });
    reading_.add(tick.mean, instrument_.meterScale(), tick.overload);
    // While overloaded, the panel shows the overload text instead of a value on the chosen range.
    Panel1->setText(reading_.overloaded()
                        ? QString::fromLatin1(kOverloadText)
                        : MeterReadingText(reading_.value(), PotRangeBox->currentIndex()));
    Button4->setEnabled(reading_.settled());
}

void TPotCal::Button4Click()
{
    // Checked again here because the handler is public and can be called without the button.
    if (!reading_.settled())
        return;
    // Derives a new count offset from the present offset, the smoothed value and the meter scale.
    // When none can be derived, nothing changes.
    const auto offset = ZeroedCountOffset(instrument_.meterCountOffset(), reading_.value(),
                                          instrument_.meterScale());
    if (!offset)
        return;
    // An offset beyond kMeterZeroLimit is refused with a warning, and neither the instrument nor
    // the edit is changed.
    if (!ZeroWithin(*offset, kMeterZeroLimit)) {
        prompter_.message(Prompter::Icon::Warning, windowTitle(),
                          ZeroRefusedText(*offset, kMeterZeroLimit), Prompter::Ok);
        return;
    }
    instrument_.setMeterCountOffset(*offset);
    // If the text changes, textChanged runs ZeroEditChange, which stores it and restarts the
    // meter.
    ZeroEdit->setText(ZeroTextOf(*offset));
    // Also when the text was already there and so made no edit.
    StoreCalibrationText(instrument_, CalibrationGroup::Meter, PotRangeBox->currentIndex(),
                         &CalibrationEntry::zeroText, ZeroEdit->text());
}

void TPotCal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Called after the base class has shown the window, so every show reloads the edits and
    // restarts the reading.
    FormActivate();
}

void TPotCal::hideEvent(QHideEvent *event)
{
    // Called before the base class hides the window, so the timer stops and the meter is released
    // whenever the window goes.
    FormDeactivate();
    QDialog::hideEvent(event);
}

} // namespace redox
