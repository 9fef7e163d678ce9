/*
 * A dialog that calibrates the potentiostat's current and potential ranges against a live current
 * reading. Showing it switches the potentiostat on for the chosen ranges and starts a timer. Each
 * tick averages readings, smooths them and shows them, and the dialog enables "Set zero" only once
 * the reading has settled. Every range change and every zero or factor edit goes through
 * FormActivate: this reloads the edits, switches the potentiostat on again and restarts the
 * smoothing. Hiding the dialog stops the timer and switches the potentiostat off.
 */
#include "calibration/ui/TDeviceCal.h"

#include "calibration/CurrentCalibration.h"
#include "calibration/ReadingAverage.h"
#include "calibration/ZeroSetting.h"
#include "calibration/ui/CalibrationEdits.h"
#include "calibration/ui/ReadingPanel.h"
#include "common/NumberText.h"
#include "common/ui/Named.h"
#include "common/ui/Prompter.h"
#include "instrument/Instrument.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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

constexpr int kTimerIntervalMs = 300;
// The dialog drives the cell with working and counter electrode only.
constexpr int kTwoElectrodes = 2;

} // namespace

// Only builds the widgets and fills the ranges. Nothing is switched on until showEvent.
TDeviceCal::TDeviceCal(Instrument &instrument, const Clock &clock, Prompter &prompter,
                       QWidget *parent)
    : QDialog(parent), instrument_(instrument), clock_(clock), prompter_(prompter)
{
    buildControls();
    FormCreate();
}

void TDeviceCal::buildControls()
{
    setObjectName(QStringLiteral("TDeviceCal"));
    setWindowTitle(QStringLiteral("Hardware calibration"));

    GroupBox1 = Named(new QGroupBox(QStringLiteral(" Calibration of current "), this), "GroupBox1");
    Label1 = Named(new QLabel(QStringLiteral("Current range"), GroupBox1), "Label1");
    ComboBox1 = Named(new QComboBox(GroupBox1), "ComboBox1");
    // The label gives half of kCurrentZeroLimit, the limit that Button2Click enforces.
    Label2 = Named(new QLabel(QStringLiteral("Zero (-50 .. 50)"), GroupBox1), "Label2");
    Edit1 = MakeCalibrationEdit(GroupBox1, "Edit1");
    Label3 = Named(new QLabel(QStringLiteral("Factor (0.9 .. 1.1)"), GroupBox1), "Label3");
    Edit2 = MakeCalibrationEdit(GroupBox1, "Edit2");
    auto *currentForm = new QFormLayout(GroupBox1);
    currentForm->addRow(Label1, ComboBox1);
    currentForm->addRow(Label2, Edit1);
    currentForm->addRow(Label3, Edit2);

    GroupBox2 =
        Named(new QGroupBox(QStringLiteral(" Calibration of potential "), this), "GroupBox2");
    Label7 = Named(new QLabel(QStringLiteral("Potential range"), GroupBox2), "Label7");
    ComboBox2 = Named(new QComboBox(GroupBox2), "ComboBox2");
    // The item index here is the index given to DacRangeSpan and to the potential group of the
    // store.
    ComboBox2->addItems(DacRangeTexts());
    Label4 = Named(new QLabel(QStringLiteral("Zero (-50 .. 50)"), GroupBox2), "Label4");
    Edit3 = MakeCalibrationEdit(GroupBox2, "Edit3");
    Label5 = Named(new QLabel(QStringLiteral("Factor (0.9 .. 1.1)"), GroupBox2), "Label5");
    Edit4 = MakeCalibrationEdit(GroupBox2, "Edit4");
    auto *potentialForm = new QFormLayout(GroupBox2);
    potentialForm->addRow(Label7, ComboBox2);
    potentialForm->addRow(Label4, Edit3);
    potentialForm->addRow(Label5, Edit4);

    GroupBox3 = Named(new QGroupBox(QStringLiteral(" Read current "), this), "GroupBox3");
    Panel1 = MakeReadingPanel(GroupBox3, "Panel1", QColor(221, 219, 183), 16, {},
                              QStringLiteral("-0000.0000 mA"));
    Button2 = new QPushButton(QStringLiteral("Set zero"), GroupBox3);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Like Close below, this is not a default button, so Enter in an edit does not set a zero.
    Button2->setAutoDefault(false);
    auto *readLayout = new QVBoxLayout(GroupBox3);
    readLayout->addWidget(Panel1);
    readLayout->addWidget(Button2, 0, Qt::AlignHCenter);

    GroupBox4 = Named(new QGroupBox(QStringLiteral(" Electrode potential "), this), "GroupBox4");
    Edit5 = MakeCalibrationEdit(GroupBox4, "Edit5");
    // This is set before the connections at the end of this method, so no Edit5Change runs for it.
    Edit5->setText(QStringLiteral("0"));
    Label6 = Named(new QLabel(QStringLiteral("[mV]"), GroupBox4), "Label6");
    auto *potentialRow = new QHBoxLayout(GroupBox4);
    potentialRow->addWidget(Edit5);
    potentialRow->addWidget(Label6);
    potentialRow->addStretch();

    // Enter ends the typing of a zero or factor; it must not also close the
    // window under the operator, so Close is no default button (Esc closes).
    Button1 = new QPushButton(QStringLiteral("&Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each tick spends kReadingWindowMs of the 300 ms averaging, then sets the potential.
    Timer1->setInterval(kTimerIntervalMs);

    auto *grid = new QGridLayout(this);
    grid->addWidget(GroupBox1, 0, 0);
    grid->addWidget(GroupBox2, 1, 0);
    grid->addWidget(GroupBox3, 0, 1);
    grid->addWidget(GroupBox4, 1, 1);
    grid->addWidget(Button1, 2, 1, Qt::AlignRight);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // A current range change also puts the calibration to use first. A potential range change goes
    // straight to FormActivate, which loads that range's edits and its span.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TDeviceCal::ComboBox1Change);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TDeviceCal::FormActivate);
    // Every keystroke in a zero or factor edit stores the text and switches on again, which
    // restarts the smoothing.
    connect(Edit1, &QLineEdit::textChanged, this, &TDeviceCal::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TDeviceCal::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TDeviceCal::Edit3Change);
    connect(Edit4, &QLineEdit::textChanged, this, &TDeviceCal::Edit4Change);
    // The electrode potential only updates the value, and the next tick applies it.
    connect(Edit5, &QLineEdit::textChanged, this, &TDeviceCal::Edit5Change);
    connect(Button2, &QPushButton::clicked, this, &TDeviceCal::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Timer1, &QTimer::timeout, this, &TDeviceCal::Timer1Timer);
}

void TDeviceCal::FormCreate()
{
    fillCurrentRanges();
    // Blocked, so that setting the index does not run FormActivate and switch the potentiostat on
    // before the dialog is shown.
    const QSignalBlocker block(ComboBox2);
    ComboBox2->setCurrentIndex(0);
}

void TDeviceCal::fillCurrentRanges()
{
    // Blocked, because clear, addItems and setCurrentIndex would otherwise call ComboBox1Change
    // and, through it, FormActivate again from inside FormActivate.
    const QSignalBlocker block(ComboBox1);
    const CurrentRangeList ranges = CurrentRangesOf(instrument_.model());
    ComboBox1->clear();
    ComboBox1->addItems(ranges.texts);
    ComboBox1->setCurrentIndex(0);
    rowOffset_ = ranges.rowOffset;
    // Remembered so that FormActivate can tell when the model has changed since this list was
    // built.
    listModel_ = instrument_.model();
}

int TDeviceCal::displayRow() const
{
    return rowOffset_ + ComboBox1->currentIndex();
}

void TDeviceCal::FormActivate()
{
    // A model chosen in the instrument dialog since the list was built has
    // other ranges; an old list would edit one range while measuring another.
    if (instrument_.model() != listModel_)
        fillCurrentRanges();

    // Read after any refill, so both indexes belong to the current list.
    const int c1 = ComboBox1->currentIndex();
    const int c2 = ComboBox2->currentIndex();
    const CalibrationStore &store = instrument_.calibration();
    {
        // The store already holds these texts: loading them is not an edit.
        const QSignalBlocker b1(Edit1), b2(Edit2), b3(Edit3), b4(Edit4);
        const CalibrationEntry &current = store.entry(CalibrationGroup::Current, c1);
        const CalibrationEntry &potential = store.entry(CalibrationGroup::Potential, c2);
        Edit1->setText(current.zeroText);
        Edit2->setText(current.factorText);
        Edit3->setText(potential.zeroText);
        Edit4->setText(potential.factorText);
    }
    // Enabling a running timer must not push its next tick back.
    if (!Timer1->isActive())
        Timer1->start();
    // The nominal current of the display row selects the current range, and the span selects the
    // potential range.
    instrument_.PotentiostatOn(kTwoElectrodes, CurrentDisplay(displayRow()).nominal,
                               DacRangeSpan(c2), electrodePotential_);
    // Readings taken before this switch-on were made on another range or
    // with another calibration: the smoothing starts again on the new one.
    reading_.restart(instrument_.PotentiostatGetCurrent());
    // Stays off until a tick finds the reading settled. Restart clears the previous mean, so this
    // takes at least two ticks.
    Button2->setEnabled(false);
}

void TDeviceCal::FormDeactivate()
{
    // The timer stops first, so no tick reads from a potentiostat that has been switched off.
    Timer1->stop();
    instrument_.PotentiostatOff();
}

void TDeviceCal::ComboBox1Change()
{
    instrument_.SetCalibration();
    FormActivate();
}

void TDeviceCal::Edit1Change()
{
    StoreCalibrationText(instrument_, CalibrationGroup::Current, ComboBox1->currentIndex(),
                         &CalibrationEntry::zeroText, Edit1->text());
    FormActivate();
}

void TDeviceCal::Edit2Change()
{
    StoreCalibrationText(instrument_, CalibrationGroup::Current, ComboBox1->currentIndex(),
                         &CalibrationEntry::factorText, Edit2->text());
    FormActivate();
}

void TDeviceCal::Edit3Change()
{
    StoreCalibrationText(instrument_, CalibrationGroup::Potential, ComboBox2->currentIndex(),
                         &CalibrationEntry::zeroText, Edit3->text());
    FormActivate();
}

void TDeviceCal::Edit4Change()
{
    StoreCalibrationText(instrument_, CalibrationGroup::Potential, ComboBox2->currentIndex(),
                         &CalibrationEntry::factorText, Edit4->text());
    FormActivate();
}

void TDeviceCal::Edit5Change()
{
    // The edit holds millivolts: "250" gives 0.25 V.
    electrodePotential_ = StrToFloat(Edit5->text()) / 1000;
}

void TDeviceCal::Timer1Timer()
{
    // Reads repeatedly for kReadingWindowMs on clock_. The tick is overloaded if any single
    // conversion sat at full scale.
    const TickReading tick = AverageTick(
        clock_, [this] { return instrument_.PotentiostatGetCurrent(); },
        [this] { return instrument_.conversionAtFullScale(); });
    // One count of the current converter is the tolerance for settling.
    reading_.add(tick.mean, instrument_.currentScale(), tick.overload);
    // An overloaded tick shows "Overload" instead of a clipped number.
    Panel1->setText(reading_.overloaded() ? QString::fromLatin1(kOverloadText)
                                          : CurrentReadingText(reading_.value(), displayRow()));
    Button2->setEnabled(reading_.settled());
    // Applied after the reading, so an Edit5 change takes effect within one timer interval.
    instrument_.PotentiostatSetPotential(electrodePotential_);
}

void TDeviceCal::Button2Click()
{
    // Checked again because the button's state is only refreshed on each tick.
    if (!reading_.settled())
        return;
    const auto offset = ZeroedCountOffset(instrument_.currentCountOffset(), reading_.value(),
                                          instrument_.currentScale());
    // A zero scale or a non-finite result leaves the calibration unchanged, with no message.
    if (!offset)
        return;
    // Example: a new offset of 2200 gives a zero of -152, which is outside ±100, so the operator
    // is warned and nothing is stored.
    if (!ZeroWithin(*offset, kCurrentZeroLimit)) {
        prompter_.message(Prompter::Icon::Warning, windowTitle(),
                          ZeroRefusedText(*offset, kCurrentZeroLimit), Prompter::Ok);
        return;
    }
    instrument_.setCurrentCountOffset(*offset);
    // This text change runs Edit1Change, which stores the text, switches on again and disables the
    // button until the reading settles on the new zero.
    Edit1->setText(ZeroTextOf(*offset));
}

void TDeviceCal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so each opening switches the potentiostat on and starts the timer.
    FormActivate();
}

void TDeviceCal::hideEvent(QHideEvent *event)
{
    // Runs before the base handler on any hide, including Close, so the potentiostat never stays
    // on behind a hidden dialog.
    FormDeactivate();
    QDialog::hideEvent(event);
}

} // namespace redox
