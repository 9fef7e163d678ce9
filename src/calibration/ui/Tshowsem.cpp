/*
 * Shows the electrode's open-circuit potential. Showing the window switches the meter on for the
 * potential magnitude that maxAbsPotential_ gives at that moment, starts a 300 ms timer, restarts
 * the smoothing and shows the meter's range text. Each tick averages readings and shows the
 * smoothed value or the overload text. Hiding the window switches the meter off and stops the
 * timer. Escape is caught both by an event filter on every child and by the dialog's own key
 * handler, and it rejects the dialog.
 */
#include "calibration/ui/Tshowsem.h"

#include "calibration/MeterCalibration.h"
#include "calibration/ReadingAverage.h"
#include "calibration/ui/ReadingPanel.h"
#include "instrument/Instrument.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace redox
{

namespace
{

// Reading period of the timer, in milliseconds.
constexpr int kShowTimerIntervalMs = 300;

} // namespace

Tshowsem::Tshowsem(Instrument &instrument, const Clock &clock,
                   std::function<double()> maxAbsPotential, QWidget *parent)
    : QDialog(parent), instrument_(instrument), clock_(clock),
      maxAbsPotential_(std::move(maxAbsPotential))
{
    buildControls();
}

void Tshowsem::buildControls()
{
    setObjectName(QStringLiteral("Tshowsem"));
    setWindowTitle(QStringLiteral("Electrode potential in open circuit"));

    Panel1 = MakeReadingPanel(this, "Panel1", QColor(192, 192, 192), 40, QStringLiteral("0.0 mV"),
                              QStringLiteral("-0000.0 mV"));
    Label1 = new QLabel(QStringLiteral("Potential range: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Keeps room for a range text as wide as "500 mV", so the fixed-size window stays put as the
    // range text changes.
    Label2->setMinimumWidth(Label2->fontMetrics().horizontalAdvance(QStringLiteral("500 mV")));
    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter closes the window, since there is nothing here to type into.
    Button1->setDefault(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kShowTimerIntervalMs);

    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(Label1);
    rangeRow->addWidget(Label2);
    rangeRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(rangeRow);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Escape must close the window whichever control has the focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Timer1, &QTimer::timeout, this, &Tshowsem::Timer1Timer);
}

void Tshowsem::FormActivate()
{
    // With no callback given, the meter is switched on for a zero potential.
    instrument_.PotentiometerOn(maxAbsPotential_ ? maxAbsPotential_() : 0.0);
    Timer1->start();
    reading_.restart(instrument_.PotentiometerGetPotential());
    // The range text is read after the meter is switched on, so it reflects that call.
    Label2->setText(instrument_.meterRangeText());
}

void Tshowsem::FormDeactivate()
{
    // The meter is switched off before the timer stops.
    instrument_.PotentiometerOff();
    Timer1->stop();
}

void Tshowsem::Timer1Timer()
{
    const TickReading tick = AverageTick(
        clock_, [this] { return instrument_.PotentiometerGetPotential(); },
        [this] { return instrument_.conversionAtFullScale(); });
    reading_.add(tick.mean, instrument_.meterScale(), tick.overload);
    Panel1->setText(reading_.overloaded() ? QString::fromLatin1(kOverloadText)
                                          : OpenCircuitText(reading_.value()));
}

bool Tshowsem::FormKeyDown(int key)
{
    // Any other key returns false and goes on to the normal handling.
    if (key != Qt::Key_Escape)
        return false;
    // reject hides the dialog, and hideEvent then runs FormDeactivate.
    reject();
    return true;
}

void Tshowsem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void Tshowsem::hideEvent(QHideEvent *event)
{
    FormDeactivate();
    QDialog::hideEvent(event);
}

bool Tshowsem::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses are intercepted here before the focused child sees them, so Escape always closes
    // the window. All other events go on to QDialog's filter.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void Tshowsem::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the dialog itself: Escape is used here, and other keys go on to QDialog.
    if (!FormKeyDown(event->key()))
        QDialog::keyPressEvent(event);
}

} // namespace redox
