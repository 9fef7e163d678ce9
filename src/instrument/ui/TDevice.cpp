#include "instrument/ui/TDevice.h"

#include "common/ProfileFile.h"
#include "common/ui/Named.h"
#include "common/ui/Prompter.h"
#include "instrument/Instrument.h"
#include "instrument/ParportProbe.h"
#include "instrument/PortAddress.h"
#include "instrument/PortSelector.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
    for (int m = 0; m < kModelCount; ++m)
        SelDevice->addItem(QString::fromLatin1(ModelTable(m).listText));

    GroupBox1 = new QGroupBox(QStringLiteral(" Device status "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = Named(new QLabel(QStringLiteral("Potentiostat:"), GroupBox1), "Label1");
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
    SimCellButton->setAutoDefault(false);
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
    buttonRow->addStretch();
    buttonRow->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(portRow);
    layout->addWidget(SelDevice);
    layout->addWidget(GroupBox1);
    layout->addWidget(PortStatusLabel);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TDevice::ComboBox1Change);
    connect(Edit1, &QLineEdit::textChanged, this, &TDevice::ComboBox1Change);
    connect(SelDevice, &QComboBox::currentIndexChanged, this, &TDevice::SelDeviceChange);
    connect(Timer1, &QTimer::timeout, this, &TDevice::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(SimCellButton, &QPushButton::clicked, this, &TDevice::simulatedCellRequested);
}

void TDevice::FormCreate()
{
    const ProfileFile settings(settingsPath_);

    int model = settings.ReadInteger(kSetup, kSelectedDevice, 0);
    if (!IsValidModel(model))
        model = 0;
    int choice = settings.ReadInteger(kSetup, kLptPort, -1);
    // No stored choice (first start) or one this program does not have:
    // the real port when the machine has one, otherwise the simulator.
    if (choice < 0 || choice >= kPortChoiceCount)
        choice = MachineHasParallelPort(ports_.hardware().environment()) ? Lpt1 : Simulator;

    {
        const QSignalBlocker blockModel(SelDevice);
        const QSignalBlocker blockEdit(Edit1);
        const QSignalBlocker blockPort(ComboBox1);
        SelDevice->setCurrentIndex(model);
        Edit1->setText(
            settings.ReadString(kSetup, kLpt3Address, QString::fromUtf16(kDefaultLpt3Text)));
        ComboBox1->setCurrentIndex(choice);
    }
    applyPort(choice, StartupLptDataAddress(choice, Edit1->text(), instrument_.dataAddress()));
    SelDeviceChange();
}

void TDevice::ComboBox1Change()
{
    const int choice = ComboBox1->currentIndex();
    applyPort(choice, LptDataAddress(choice, Edit1->text(), instrument_.dataAddress()));
}

void TDevice::applyPort(int choice, std::uint16_t dataAddress)
{
    instrument_.setDataAddress(dataAddress);
    if (choice >= 0)
        instrument_.setPort(ports_.select(choice, dataAddress));
    Edit1->setVisible(choice == Lpt3);
    SimCellButton->setEnabled(choice == Simulator);
    PortStatusLabel->setText(ports_.statusText(choice));

    const bool simulator = choice == Simulator;
    if (simulator != simulatorChosen_) {
        simulatorChosen_ = simulator;
        emit simulatorChosenChanged(simulator);
    }
}

void TDevice::SelDeviceChange()
{
    instrument_.SelDeviceChange(SelDevice->currentIndex());
    const ModelInfo &m = instrument_.modelInfo();
    Label2->setText(QString::fromLatin1(m.potentiostatLabel));
    Label5->setText(QString::fromLatin1(m.converterLabel));
    Label8->setText(QString::fromLatin1(m.converterLabel));
    Label11->setText(QString::fromLatin1(m.timerLabel));
    emit modelChanged(instrument_.model());
}

void TDevice::Timer1Timer()
{
    instrument_.DeviceTest();
    showTestResult();
}

void TDevice::showTestResult()
{
    const auto &status = instrument_.lastDeviceTest();
    const auto text = [&](bool ok) { return status ? (ok ? kOk : kNotReady) : kTesting; };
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
    Timer1->start();
    QDialog::showEvent(event);
}

void TDevice::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    QDialog::hideEvent(event);
}

void TDevice::WriteSettings()
{
    ProfileFile settings(settingsPath_);
    WriteSettings(settings);
    if (!settings.UpdateFile())
        prompter_.message(Prompter::Icon::Error, QStringLiteral("Cyclic voltammetry"),
                          QStringLiteral("Unable to write to %1").arg(settingsPath_), Prompter::Ok);
    SaveCalibration();
}

void TDevice::WriteSettings(ProfileFile &file) const
{
    file.WriteInteger(kSetup, kLptPort, ComboBox1->currentIndex());
    file.WriteString(kSetup, kLpt3Address, Edit1->text());
}

void TDevice::SaveCalibration()
{
    if (!instrument_.SaveCalibration())
        prompter_.message(Prompter::Icon::Error, QStringLiteral("Cyclic voltammetry"),
                          QStringLiteral("Unable to write to %1").arg(instrument_.calibrationPath()),
                          Prompter::Ok);
}

int TDevice::selectedModel() const
{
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
