/*
 * Runs the "Measurement device test" dialog, which drives the program's Instrument and
 * PortSelector and does not hold the instrument itself. The constructor lays out the controls,
 * then FormCreate restores the model, port and LPT3 address from the settings file with the
 * controls' signals blocked, and applies them once by hand. After that, the port combo, the
 * address edit and the model combo each route through applyPort or SelDeviceChange, and these emit
 * signals only when the simulator choice, the port problem or the model actually change. While the
 * dialog is shown, Timer1 runs the device test every 500 ms and refreshes the four result labels
 * and the port status.
 */
#include "instrument/ui/TDevice.h"

#include "common/ProfileFile.h"
#include "common/ui/Named.h"
#include "common/ui/Prompter.h"
#include "instrument/Instrument.h"
#include "instrument/ParportProbe.h"
#include "instrument/PortAddress.h"
#include "instrument/PortSelector.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace redox {

namespace {

const QString kSetup = QStringLiteral("Setup");
const QString kSelectedDevice = QStringLiteral("Selected device");
const QString kLpt3Address = QStringLiteral("LPT3 address");
const QString kLptPort = QStringLiteral("LPT port");
const QString kTesting = QStringLiteral("testing");
const QString kOk = QStringLiteral("OK");
const QString kNotReady = QStringLiteral("not ready");
constexpr int kTestIntervalMs = 500;

} // namespace

TDevice::TDevice(const QString &settingsPath, Prompter &prompter, Instrument &instrument,
                 PortSelector &ports, QWidget *parent)
    : QDialog(parent), settingsPath_(settingsPath), prompter_(prompter), instrument_(instrument),
      ports_(ports)
{
    buildControls();
    FormCreate();
}

void TDevice::buildControls()
{
    setObjectName(QStringLiteral("TDevice"));
    setWindowTitle(QStringLiteral("Measurement device test"));

    // The port combo's index is the port choice that applyPort compares with Lpt3 and Simulator,
    // and it is what WriteSettings stores as "LPT port".
    Label15 = Named(new QLabel(QStringLiteral("Communication port:"), this), "Label15");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                         QStringLiteral("Simulator")});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(70);
    // Shown for LPT3 only; its room stays so the dialog keeps its width.
    QSizePolicy keepRoom = Edit1->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Edit1->setSizePolicy(keepRoom);

    SelDevice = new QComboBox(this);
    SelDevice->setObjectName(QStringLiteral("SelDevice"));
    // One entry per model in model-number order, so the combo index is the model number that
    // FormCreate, SelDeviceChange and instrument_.model() pass back and forth.
    for (int m = 0; m < kModelCount; ++m)
        SelDevice->addItem(QString::fromLatin1(ModelTable(m).listText));

    GroupBox1 = new QGroupBox(QStringLiteral(" Device status "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = Named(new QLabel(QStringLiteral("Potentiostat:"), GroupBox1), "Label1");
    // Label2, Label5, Label8 and Label11 start empty; SelDeviceChange fills them with the selected
    // model's board names.
    Label2 = Named(new QLabel(QString(), GroupBox1), "Label2");
    Label3 = Named(new QLabel(kTesting, GroupBox1), "Label3");
    Label4 = Named(new QLabel(QStringLiteral("A/D converter:"), GroupBox1), "Label4");
    Label5 = Named(new QLabel(QString(), GroupBox1), "Label5");
    Label6 = Named(new QLabel(kTesting, GroupBox1), "Label6");
    Label7 = Named(new QLabel(QStringLiteral("D/A converter:"), GroupBox1), "Label7");
    Label8 = Named(new QLabel(QString(), GroupBox1), "Label8");
    Label9 = Named(new QLabel(kTesting, GroupBox1), "Label9");
    Label10 = Named(new QLabel(QStringLiteral("Programmable timer:"), GroupBox1), "Label10");
    Label11 = Named(new QLabel(QString(), GroupBox1), "Label11");
    Label12 = Named(new QLabel(kTesting, GroupBox1), "Label12");
    auto *grid = new QGridLayout(GroupBox1);
    // Each row holds the board's caption, the model's name for that board, and the test result
    // that showTestResult rewrites.
    QLabel *const rows[4][3] = {{Label1, Label2, Label3},
                                {Label4, Label5, Label6},
                                {Label7, Label8, Label9},
                                {Label10, Label11, Label12}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid->addWidget(rows[r][c], r, c);
    // The results change twice a second; the dialog must not change its
    // width with them.
    int resultWidth = 0;
    // The widest of the three result texts, as measured in the label's font, becomes every result
    // label's minimum width, so a switch from "testing" to "not ready" cannot widen the column.
    for (const QString &result : {kTesting, kOk, kNotReady})
        resultWidth = std::max(resultWidth, Label3->fontMetrics().horizontalAdvance(result));
    for (QLabel *result : {Label3, Label6, Label9, Label12})
        result->setMinimumWidth(resultWidth);

    // Wrapped to the width the other controls give the dialog, whatever the
    // port says.
    PortStatusLabel = Named(new QLabel(QString(), this), "PortStatusLabel");
    PortStatusLabel->setWordWrap(true);
    PortStatusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    SimCellButton = new QPushButton(QStringLiteral("Simulated cell..."), this);
    SimCellButton->setObjectName(QStringLiteral("SimCellButton"));
    // Neither side button becomes the default when it has focus, so Return still means Close
    // everywhere except in Edit1, whose key press the event filter takes.
    SimCellButton->setAutoDefault(false);
    SaveCalButton = Named(new QPushButton(QStringLiteral("&Save calibration"), this),
                          "SaveCalButton");
    SaveCalButton->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("&Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTestIntervalMs);

    auto *portRow = new QHBoxLayout;
    portRow->addWidget(Label15);
    portRow->addWidget(ComboBox1);
    portRow->addWidget(Edit1);
    portRow->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(SimCellButton);
    buttonRow->addWidget(SaveCalButton);
    buttonRow->addStretch();
    buttonRow->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(portRow);
    layout->addWidget(SelDevice);
    layout->addWidget(GroupBox1);
    layout->addWidget(PortStatusLabel);
    layout->addLayout(buttonRow);
    // The dialog is held at its layout's size hint and cannot be resized by the operator; it grows
    // or shrinks only when the contents do, such as when Edit1 is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TDevice::ComboBox1Change);
    // A half-typed address ("6041" on the way to "60416") is some other
    // device's address, and the periodic test would send bus cycles there:
    // the text counts only once it is complete.
    connect(Edit1, &QLineEdit::editingFinished, this, &TDevice::ComboBox1Change);
    // Return and Enter in the edit are caught in eventFilter below, because they also have to
    // apply the address.
    Edit1->installEventFilter(this);
    connect(SelDevice, &QComboBox::currentIndexChanged, this, &TDevice::SelDeviceChange);
    connect(Timer1, &QTimer::timeout, this, &TDevice::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(SimCellButton, &QPushButton::clicked, this, &TDevice::SimCellButtonClick);
    connect(SaveCalButton, &QPushButton::clicked, this, &TDevice::SaveCalButtonClick);
}

void TDevice::FormCreate()
{
    const ProfileFile settings(settingsPath_);

    // A stored model number that IsValidModel rejects, or a missing key, falls back to model 0.
    int model = settings.ReadInteger(kSetup, kSelectedDevice, 0);
    if (!IsValidModel(model))
        model = 0;
    // The default of -1 lets a missing key take the fallback branch below.
    int choice = settings.ReadInteger(kSetup, kLptPort, -1);
    // No stored choice (first start) or one this program does not have:
    // the real port when the machine has one, otherwise the simulator.
    if (choice < 0 || choice >= kPortChoiceCount)
        choice = MachineHasParallelPort(ports_.hardware().environment()) ? Lpt1 : Simulator;

    {
        // The blockers keep these three setters from calling ComboBox1Change and SelDeviceChange
        // half-way through the restore. The port and the model are applied once, explicitly, after
        // the block ends.
        const QSignalBlocker blockModel(SelDevice);
        const QSignalBlocker blockEdit(Edit1);
        const QSignalBlocker blockPort(ComboBox1);
        SelDevice->setCurrentIndex(model);
        const QString lpt3 =
            settings.ReadString(kSetup, kLpt3Address, QString::fromUtf16(kDefaultLpt3Text));
        // The edit shows the address in use, so an unusable stored one is
        // replaced by the default, and saved so at the end.
        Edit1->setText(StoredLpt3Address(lpt3) ? lpt3 : QString::fromUtf16(kDefaultLpt3Text));
        ComboBox1->setCurrentIndex(choice);
    }
    // No refusal is passed here, because the edit already holds either a stored address that
    // StoredLpt3Address accepts or the default.
    applyPort(choice, StartupLptDataAddress(choice, Edit1->text(), instrument_.dataAddress()));
    // Applies the restored model, shows its board names and emits modelChanged. When no
    // calibration edits exist yet, keepOrSaveCalibrationEdits lets it through without asking.
    SelDeviceChange();
}

void TDevice::ComboBox1Change()
{
    const int choice = ComboBox1->currentIndex();
    QString refusal;
    // Only LPT3 depends on the typed text. For example, choosing LPT3 with an address that
    // TypedLpt3Address rejects closes the real port, names the text in the status, and leaves the
    // edit as typed.
    if (choice == Lpt3 && !TypedLpt3Address(Edit1->text()))
        refusal = QStringLiteral("LPT3 address \"%1\" refused: enter 4096 ($1000) to 65533 ($FFFD)")
                      .arg(Edit1->text());
    // The data address is still worked out and stored even when the port is refused.
    applyPort(choice, LptDataAddress(choice, Edit1->text(), instrument_.dataAddress()), refusal);
}

void TDevice::applyPort(int choice, std::uint16_t dataAddress, const QString &refusal)
{
    // The instrument's data address is updated on every call, whether the port is refused or
    // selected.
    instrument_.setDataAddress(dataAddress);
    if (!refusal.isEmpty())
        instrument_.setPort(ports_.refuse(refusal));
    else if (choice >= 0)
        instrument_.setPort(ports_.select(choice, dataAddress));
    Edit1->setVisible(choice == Lpt3);
    SimCellButton->setEnabled(choice == Simulator);
    refreshPortStatus();

    // simulatorChosen_ starts false, so choosing a real port at start-up emits nothing, while
    // choosing the simulator emits true once.
    const bool simulator = choice == Simulator;
    if (simulator != simulatorChosen_) {
        simulatorChosen_ = simulator;
        emit simulatorChosenChanged(simulator);
    }
}

// This is called from every port change and from every timer tick. The label is rewritten each
// time, but portProblemChanged fires only when the problem text differs from the last one, so
// listeners do not get a signal twice a second.
void TDevice::refreshPortStatus()
{
    const int choice = ComboBox1->currentIndex();
    PortStatusLabel->setText(ports_.statusText(choice));
    const QString problem = ports_.problem(choice);
    if (problem != portProblem_) {
        portProblem_ = problem;
        emit portProblemChanged(problem);
    }
}

void TDevice::SelDeviceChange()
{
    // When the operator cancels, or chooses to save and the save fails, the combo returns to the
    // instrument's current model. It is blocked so that this revert does not re-enter this
    // handler.
    if (!keepOrSaveCalibrationEdits()) {
        const QSignalBlocker block(SelDevice);
        SelDevice->setCurrentIndex(instrument_.model());
        return;
    }
    instrument_.SelDeviceChange(SelDevice->currentIndex());
    // The button follows the edited flag of the model now selected.
    SaveCalButton->setEnabled(instrument_.calibrationEdited());
    const ModelInfo &m = instrument_.modelInfo();
    Label2->setText(QString::fromLatin1(m.potentiostatLabel));
    Label5->setText(QString::fromLatin1(m.converterLabel));
    Label8->setText(QString::fromLatin1(m.converterLabel));
    Label11->setText(QString::fromLatin1(m.timerLabel));
    emit modelChanged(instrument_.model());
}

bool TDevice::keepOrSaveCalibrationEdits()
{
    // The new model's file is read over the store: zeros and factors set
    // since the last save would be gone without a word.
    if (!instrument_.calibrationEdited())
        return true;
    const QString file = QFileInfo(instrument_.calibrationPath()).fileName();
    // The message names only the file, not its folder.
    switch (prompter_.message(
        Prompter::Icon::Warning, windowTitle(),
        QStringLiteral("The calibration has changes not saved to %1. Save them?").arg(file),
        Prompter::Yes | Prompter::No | Prompter::Cancel)) {
    case Prompter::Yes:
        return saveCalibration();
    case Prompter::No:
        return true;
    // Cancel, or closing the box in any other way, keeps the current model.
    default:
        return false;
    }
}

void TDevice::SaveCalButtonClick()
{
    saveCalibration();
}

// Unlike the public SaveCalibration, this reports a failure, updates the button, and returns the
// result so that keepOrSaveCalibrationEdits can stop a model change when the save fails.
bool TDevice::saveCalibration()
{
    const bool saved = instrument_.SaveCalibration();
    if (!saved)
        prompter_.message(Prompter::Icon::Error, QStringLiteral("Cyclic voltammetry"),
                          QStringLiteral("Unable to write to %1").arg(instrument_.calibrationPath()),
                          Prompter::Ok);
    SaveCalButton->setEnabled(instrument_.calibrationEdited());
    return saved;
}

void TDevice::Timer1Timer()
{
    // The test runs first, so the labels and the status that follow show this tick's outcome.
    instrument_.DeviceTest();
    showTestResult();
    refreshPortStatus();
}

void TDevice::SimCellButtonClick()
{
    // The cell dialog opens over this one; testing on underneath would keep
    // the bus busy behind it.
    Timer1->stop();
    emit simulatedCellRequested();
    // By the time emit returns, directly connected receivers have run. The timer resumes only if
    // this dialog is still shown, so a hide that happened in between, which already stopped it, is
    // not undone.
    if (isVisible())
        Timer1->start();
}

void TDevice::showTestResult()
{
    const auto &status = instrument_.lastDeviceTest();
    // With no test result yet, all four labels read "testing"; once there is a result, each reads
    // "OK" or "not ready". For example, a result whose adc is false puts "not ready" in Label6.
    const auto text = [&](bool ok) { return status ? (ok ? kOk : kNotReady) : kTesting; };
    // The default DeviceStatus stands in only when there is no result, and in that case text()
    // ignores its fields.
    const DeviceStatus s = status.value_or(DeviceStatus{});
    Label3->setText(text(s.potentiostat));
    Label6->setText(text(s.adc));
    Label9->setText(text(s.dac));
    Label12->setText(text(s.timer));
}

void TDevice::showEvent(QShowEvent *event)
{
    // The main window may have just run the test and opened this dialog
    // because of it: show that result at once.
    showTestResult();
    // The button's state is read afresh from the instrument at every show.
    SaveCalButton->setEnabled(instrument_.calibrationEdited());
    // The timer runs only between showEvent and hideEvent.
    Timer1->start();
    QDialog::showEvent(event);
}

void TDevice::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    QDialog::hideEvent(event);
}

bool TDevice::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the address edit applies the address; left to the dialog it
    // would also press "Close" and hide the test the operator wants to see.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ComboBox1Change();
            // Consuming the key keeps it from the dialog, which would otherwise trigger the
            // default Close button.
            return true;
        }
    }
    // Every other event, and every other watched object, goes on to the base class.
    return QDialog::eventFilter(watched, event);
}

void TDevice::WriteSettings()
{
    ProfileFile settings(settingsPath_);
    // The overload fills in the keys, and UpdateFile writes them to disk. A failure there is
    // reported, and the calibration is still saved afterwards.
    WriteSettings(settings);
    if (!settings.UpdateFile())
        prompter_.message(Prompter::Icon::Error, QStringLiteral("Cyclic voltammetry"),
                          QStringLiteral("Unable to write to %1").arg(settingsPath_), Prompter::Ok);
    SaveCalibration();
}

void TDevice::WriteSettings(ProfileFile &file) const
{
    // Both keys are written whatever port is chosen. FormCreate checks them again on the next
    // start against kPortChoiceCount and StoredLpt3Address.
    file.WriteInteger(kSetup, kLptPort, ComboBox1->currentIndex());
    file.WriteString(kSetup, kLpt3Address, Edit1->text());
}

void TDevice::SaveCalibration()
{
    // This reports a failure but does not touch SaveCalButton.
    if (!instrument_.SaveCalibration())
        prompter_.message(Prompter::Icon::Error, QStringLiteral("Cyclic voltammetry"),
                          QStringLiteral("Unable to write to %1").arg(instrument_.calibrationPath()),
                          Prompter::Ok);
}

int TDevice::selectedModel() const
{
    // This is the instrument's model, not the combo's. The two agree, because a refused change
    // puts the combo back.
    return instrument_.model();
}

int TDevice::portChoice() const
{
    return ComboBox1->currentIndex();
}

bool TDevice::simulatorChosen() const
{
    return simulatorChosen_;
}

} // namespace redox
