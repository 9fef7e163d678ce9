/*
 * Checks TDevice, the device dialog, on a machine made of temporary folders: a PortDriver over
 * fake proc and dev folders, a RecordingPort as the simulator, and a PortSelector choosing between
 * the two. The dialog works on the shared Instrument and reports through a FakePrompter. Each test
 * first arranges the settings file, the folders or the port's answers, then calls create(), which
 * builds a new dialog from them. The tests cover the choice of port and model from the stored
 * settings and the machine, checks on a typed LPT3 address, a busy port, the signals sent to the
 * main window, the periodic device test and its labels, the layout, and the saving of settings and
 * calibration files, including the question asked on a model change with unsaved calibration.
 */
#include "instrument/ui/TDevice.h"

#include "common/ProfileFile.h"
#include "instrument/Instrument.h"
#include "instrument/PortSelector.h"

#include "support/FakePortSystem.h"
#include "support/FakePrompter.h"
#include "support/RecordingPort.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <vector>

namespace redox {
namespace {

// The dialog on a machine made of temporary folders: no real port (unless a
// test adds one to the fake /proc), a recording fake as the simulator.
class DeviceDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake proc and dev folders live under root, so each test starts with an empty machine
        // and removes it afterwards.
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("proc")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("dev")));
        env.procDir = root.filePath(QStringLiteral("proc"));
        env.devDir = root.filePath(QStringLiteral("dev"));
        env.directIo = false;
        driver = std::make_unique<PortDriver>(env);
        driver->Open();
        // The selector keeps a reference to *driver, so it is rebuilt each time the driver is
        // replaced.
        selector = std::make_unique<PortSelector>(*driver, &simulator);
    }

    void machineHasParallelPort()
    {
        // An existing parport0 folder is enough for the first start to pick LPT1 rather than the
        // simulator.
        ASSERT_TRUE(QDir(env.procDir).mkpath(QStringLiteral("parport0")));
    }

    // parport0 at 0x378 with its ppdev node, behind a scripted kernel.
    void scriptedParport0()
    {
        machineHasParallelPort();
        QFile base(env.procDir + QStringLiteral("/parport0/base-addr"));
        ASSERT_TRUE(base.open(QIODevice::WriteOnly));
        // Base address 888, which is 0x378, the address named in the status texts.
        base.write("888\n");
        QFile node(env.devDir + QStringLiteral("/parport0"));
        ASSERT_TRUE(node.open(QIODevice::WriteOnly));
        // Port claims now go to the scripted FakePortSystem, which a test can mark busy.
        env.system = kernel;
        env.claimWaitMs = 20;
        // The driver is rebuilt so that it reads the new environment, and the selector is rebuilt
        // because it pointed at the old driver.
        driver = std::make_unique<PortDriver>(env);
        driver->Open();
        selector = std::make_unique<PortSelector>(*driver, &simulator);
    }

    // Clears any busy flag a test set on the shared fake kernel.
    void TearDown() override { kernel->setBusy(false); }

    // Keys as the operator types them into the focused edit.
    static void type(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            // Key events that carry only text, sent straight to the widget, reach the edit the way
            // typed characters do, without changing focus.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &press);
        }
    }
    static void pressEnter(QWidget *w)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }

    void settings(const QByteArray &text)
    {
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the [Setup] header is written here; each line of text must bring its own CRLF.
        f.write("[Setup]\r\n" + text);
    }

    QString settingsPath() const { return root.filePath(QStringLiteral("redoxlab.ini")); }

    TDevice &create()
    {
        // Each call builds a new dialog and destroys the previous one, so a loop can create the
        // dialog again for every case with new settings.
        dialog = std::make_unique<TDevice>(settingsPath(), prompter, instrument, *selector);
        return *dialog;
    }

    template <typename T> T *control(const char *name)
    {
        // findChild looks up the widget by object name; a missing name is reported, but the null
        // pointer is still returned.
        T *w = dialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Declared first because env's folders and the instrument's calibration folder lie inside it;
    // members are destroyed in reverse order, so the dialog goes before the selector and driver it
    // uses.
    QTemporaryDir root;
    std::shared_ptr<test::FakePortSystem> kernel = std::make_shared<test::FakePortSystem>();
    PortEnvironment env;
    std::unique_ptr<PortDriver> driver;
    test::RecordingPort simulator;
    std::unique_ptr<PortSelector> selector;
    test::FakePrompter prompter;
    // The instrument starts on the simulator port; the dialog moves it to the driver when a real
    // port is chosen.
    Instrument instrument{simulator, root.path()};
    std::unique_ptr<TDevice> dialog;
};

// The parport0 folder alone selects LPT1 at 888/890, yet with no base-addr file the status still
// says there is no port at 0x0378.
TEST_F(DeviceDialog, FirstStartWithParallelPortChoosesLpt1AndModelZero)
{
    machineHasParallelPort();
    create();

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Measurement device test"));
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("LPT1"));
    EXPECT_EQ(control<QComboBox>("SelDevice")->currentText(),
              QStringLiteral("MQS-2: PSX-416, ADX-648, CT-332"));
    EXPECT_EQ(instrument.dataAddress(), 888);
    EXPECT_EQ(instrument.controlAddress(), 890);
    EXPECT_EQ(&instrument.port(), driver.get());
    auto *edit = control<QLineEdit>("Edit1");
    EXPECT_TRUE(edit->isHidden());
    // The LPT3 edit is hidden but already holds the default $EC00 (60416).
    EXPECT_EQ(edit->text(), QStringLiteral("$EC00"));
    EXPECT_FALSE(control<QPushButton>("SimCellButton")->isEnabled());
    EXPECT_FALSE(dialog->simulatorChosen());
    EXPECT_EQ(control<QLabel>("PortStatusLabel")->text(),
              QStringLiteral("no parallel port at address 0x0378"));
    EXPECT_EQ(control<QLabel>("Label2")->text(), QStringLiteral("PSX-416"));
    EXPECT_EQ(control<QLabel>("Label3")->text(), QStringLiteral("testing"));
}

TEST_F(DeviceDialog, FirstStartWithoutParallelPortChoosesSimulator)
{
    create();
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Simulator"));
    EXPECT_TRUE(dialog->simulatorChosen());
    EXPECT_EQ(&instrument.port(), &simulator);
    EXPECT_EQ(instrument.dataAddress(), 888);
    EXPECT_TRUE(control<QLineEdit>("Edit1")->isHidden());
    EXPECT_TRUE(control<QPushButton>("SimCellButton")->isEnabled());
    EXPECT_EQ(control<QLabel>("PortStatusLabel")->text(), QStringLiteral("Simulated instrument"));
}

TEST_F(DeviceDialog, StoredLpt3AddressOutOfRangeFallsBackToTheDefault)
{
    struct Case {
        QByteArray text;
        std::uint16_t address;
        const char *shown;
    };
    // Accepted values run from 4096 to 65533, in decimal or as $-prefixed hex; anything outside
    // that range or unparsable falls back to 60416, and the edit then shows $EC00.
    for (const Case &c : std::vector<Case>{{"$EC00", 60416, "$EC00"},
                                           {"4096", 4096, "4096"},
                                           {"$FFFD", 0xFFFD, "$FFFD"},
                                           {"$FFFF", 60416, "$EC00"},
                                           {"-1", 60416, "$EC00"},
                                           {"$10", 60416, "$EC00"},
                                           {"$3BC", 60416, "$EC00"},
                                           {"$EC0Q", 60416, "$EC00"}}) {
        // LPT port=2 selects LPT3, which shows the edit.
        settings("LPT port=2\r\nLPT3 address=" + c.text + "\r\n");
        create();
        EXPECT_EQ(instrument.dataAddress(), c.address) << c.text.constData();
        // The control address is always the data address plus 2.
        EXPECT_EQ(instrument.controlAddress(), c.address + 2) << c.text.constData();
        EXPECT_FALSE(control<QLineEdit>("Edit1")->isHidden());
        EXPECT_EQ(control<QLineEdit>("Edit1")->text(), QLatin1String(c.shown));
    }
}

TEST_F(DeviceDialog, StoredValuesOutsideTheListsFallBack)
{
    machineHasParallelPort();
    // Both stored indexes lie outside their lists, so the dialog falls back to LPT1 and model 0.
    settings("LPT port=-1\r\nSelected device=9\r\n");
    create();
    EXPECT_EQ(dialog->portChoice(), static_cast<int>(Lpt1));
    EXPECT_EQ(dialog->selectedModel(), 0);
    EXPECT_EQ(control<QComboBox>("SelDevice")->currentIndex(), 0);
}

TEST_F(DeviceDialog, TypedLpt3AddressCountsOnlyWhenCompleteAndValid)
{
    settings("LPT port=1\r\nLPT3 address=$D000\r\n");
    create();
    auto *port = control<QComboBox>("ComboBox1");
    auto *edit = control<QLineEdit>("Edit1");
    auto *status = control<QLabel>("PortStatusLabel");
    // LPT port=1 selects LPT2 at 632; the stored $D000 is applied only when LPT3 is chosen.
    ASSERT_EQ(instrument.dataAddress(), 632);
    port->setCurrentIndex(Lpt3);
    ASSERT_EQ(instrument.dataAddress(), 0xD000);
    // Shown so the isVisible check after Enter means something.
    dialog->show();

    // "60416" passes through 6041 (0x1799) on the way: nothing is applied
    // before Enter.
    edit->clear();
    type(edit, QStringLiteral("60416"));
    EXPECT_EQ(edit->text(), QStringLiteral("60416"));
    EXPECT_EQ(instrument.dataAddress(), 0xD000);
    // The driver is also left on the old address while typing.
    EXPECT_EQ(driver->dataAddress(), 0xD000);
    pressEnter(edit);
    EXPECT_EQ(instrument.dataAddress(), 60416);
    EXPECT_EQ(instrument.controlAddress(), 60418);
    EXPECT_TRUE(dialog->isVisible()) << "Enter applies the address; it does not close the dialog";

    struct Case {
        const char *typed;
    };
    // 1000 is below 4096, $FFFE is above 65533, "port" does not parse, and an empty edit is
    // refused too.
    for (const Case &c : std::vector<Case>{{"1000"}, {"$FFFE"}, {"port"}, {""}}) {
        edit->clear();
        type(edit, QLatin1String(c.typed));
        pressEnter(edit);
        EXPECT_EQ(instrument.dataAddress(), 60416) << c.typed << ": the last good address stays";
        EXPECT_EQ(status->text(),
                  QStringLiteral("LPT3 address \"%1\" refused: enter 4096 ($1000) to 65533 ($FFFD)")
                      .arg(QLatin1String(c.typed)));
        EXPECT_EQ(dialog->portProblem(), status->text()) << "the status bar says so too";
        // After a refusal the driver is left closed.
        EXPECT_FALSE(driver->IsOpen());
    }

    port->setCurrentIndex(Lpt1);
    EXPECT_EQ(instrument.dataAddress(), 888);
    EXPECT_TRUE(edit->isHidden());
    edit->setText(QStringLiteral("$1000"));
    port->setCurrentIndex(Lpt3);
    // Choosing LPT3 again takes the address from the edit's current text, not from the last one
    // applied.
    EXPECT_EQ(instrument.dataAddress(), 4096) << "taken from the text in the edit";
    dialog->hide();
}

TEST_F(DeviceDialog, PortInUseByAnotherProgramIsReportedWithoutWaiting)
{
    scriptedParport0();
    // Busy before the dialog opens, so create() must already report the port as taken.
    kernel->setBusy(true);
    settings("LPT port=0\r\n");
    std::vector<QString> problems;
    create();
    QObject::connect(dialog.get(), &TDevice::portProblemChanged,
                     [&](const QString &p) { problems.push_back(p); });
    const QString busy = env.devDir + QStringLiteral("/parport0: port in use by another program");
    EXPECT_EQ(control<QLabel>("PortStatusLabel")->text(), busy);
    EXPECT_EQ(dialog->portProblem(), busy);

    kernel->setBusy(false);
    // The port is claimed again without a call from the test; the loop polls for up to 5 s (500 x
    // 10 ms).
    for (int i = 0; i < 500 && !driver->IsOpen(); ++i)
        QThread::msleep(10);
    dialog->Timer1Timer();   // the periodic test shows the port taken over
    EXPECT_EQ(control<QLabel>("PortStatusLabel")->text(),
              QStringLiteral("Port 0x0378 through ") + env.devDir + QStringLiteral("/parport0"));
    // One change only, to an empty text, which clears the problem once the port is taken over.
    EXPECT_EQ(problems, std::vector<QString>{QString()});

    control<QComboBox>("ComboBox1")->setCurrentIndex(Simulator);
    // Choosing the simulator releases the claimed port exactly once.
    EXPECT_EQ(kernel->releases(), 1) << "the simulator needs no port";
}

TEST_F(DeviceDialog, SwitchingToSimulatorAndBackSignalsMainWindow)
{
    machineHasParallelPort();
    create();
    std::vector<bool> spy;
    QObject::connect(dialog.get(), &TDevice::simulatorChosenChanged,
                     [&](bool chosen) { spy.push_back(chosen); });
    auto *port = control<QComboBox>("ComboBox1");

    port->setCurrentIndex(Simulator);
    port->setCurrentIndex(Lpt2);
    port->setCurrentIndex(Lpt1);

    // The signal is sent only when the simulator choice flips: on for Simulator, off for LPT2, and
    // nothing more for LPT1.
    EXPECT_EQ(spy, (std::vector<bool>{true, false}));
    EXPECT_EQ(&instrument.port(), driver.get());
    EXPECT_FALSE(control<QPushButton>("SimCellButton")->isEnabled());
}

TEST_F(DeviceDialog, DeviceTestPausesWhileTheSimulatedCellDialogIsOpen)
{
    create();
    // Timer1 runs the periodic device test while the dialog is shown.
    auto *timer = dialog->findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    dialog->show();
    std::vector<bool> testingDuringCellDialog;
    QObject::connect(dialog.get(), &TDevice::simulatedCellRequested,
                     [&] { testingDuringCellDialog.push_back(timer->isActive()); });
    control<QPushButton>("SimCellButton")->click();
    EXPECT_EQ(testingDuringCellDialog, std::vector<bool>{false});
    EXPECT_TRUE(timer->isActive()) << "testing resumes once the cell dialog is closed";
    dialog->hide();
}

TEST_F(DeviceDialog, ModelChangeUpdatesLabelsAndReloadsCalibration)
{
    QFile cal(root.filePath(QStringLiteral("psxg474.cal")));
    ASSERT_TRUE(cal.open(QIODevice::WriteOnly));
    // Model 3 reads psxg474.cal, and "PSX Zero 2" is the zero of current entry 2.
    cal.write("[Calibration]\r\nPSX Zero 2=4.25\r\n");
    cal.close();
    create();
    std::vector<int> models;
    QObject::connect(dialog.get(), &TDevice::modelChanged, [&](int m) { models.push_back(m); });

    control<QComboBox>("SelDevice")->setCurrentIndex(3);

    EXPECT_EQ(control<QLabel>("Label2")->text(), QStringLiteral("PSXG-474"));
    EXPECT_EQ(control<QLabel>("Label5")->text(), QStringLiteral("ADX-640"));
    EXPECT_EQ(control<QLabel>("Label8")->text(), QStringLiteral("ADX-640"));
    EXPECT_EQ(control<QLabel>("Label11")->text(), QStringLiteral("CT-332"));
    EXPECT_EQ(instrument.model(), 3);
    EXPECT_DOUBLE_EQ(instrument.calibration().entry(CalibrationGroup::Current, 2).zero, 4.25);
    EXPECT_EQ(models, std::vector<int>{3});

    control<QComboBox>("SelDevice")->setCurrentIndex(2);
    // Model 2 is labelled ADX-648.
    EXPECT_EQ(control<QLabel>("Label5")->text(), QStringLiteral("ADX-648"))
        << "the ADX-648a shows as ADX-648";
}

TEST_F(DeviceDialog, TestRunsWhileShownAndLabelsShowEachBoard)
{
    create();   // simulator chosen, model 0
    simulator.answer(118, {219});
    simulator.answer(150, {248});
    // Bytes the recording simulator answers at each port: 132 always answers 0, so the timer is
    // seen as not counting.
    simulator.answer(132, {0});   // a timer that never counts
    auto *timer = dialog->findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    // 500 ms interval; the test runs only while the dialog is shown.
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_FALSE(timer->isActive());

    dialog->show();
    EXPECT_TRUE(timer->isActive());
    dialog->Timer1Timer();
    EXPECT_EQ(control<QLabel>("Label3")->text(), QStringLiteral("OK"));
    EXPECT_EQ(control<QLabel>("Label6")->text(), QStringLiteral("OK"));
    EXPECT_EQ(control<QLabel>("Label9")->text(), QStringLiteral("OK"));
    EXPECT_EQ(control<QLabel>("Label12")->text(), QStringLiteral("not ready"));

    dialog->hide();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(DeviceDialog, WidthStaysAsResultsAndPortStatusChange)
{
    create(); // simulator chosen, model 0
    dialog->show();
    // Lets the pending layout settle before the width is taken.
    QCoreApplication::processEvents();
    const int width = dialog->width();
    simulator.answer(118, {219});
    simulator.answer(150, {248});
    simulator.answer(132, {0});
    dialog->Timer1Timer(); // "OK" and "not ready" where "testing" stood
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->width(), width) << "after the first test";
    auto *port = control<QComboBox>("ComboBox1");
    for (int choice = 0; choice < port->count(); ++choice) {
        // Each port choice puts a status text of its own in the label.
        port->setCurrentIndex(choice); // each port has its own status text
        dialog->Timer1Timer();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->width(), width) << port->currentText().toStdString();
        auto *status = control<QLabel>("PortStatusLabel");
        // The wrapped status text must fit the label's height at its current width.
        EXPECT_LE(status->heightForWidth(status->width()), status->height())
            << "the whole port status is shown: " << status->text().toStdString();
    }
    dialog->hide();
}

TEST_F(DeviceDialog, OpenedAfterFailedCheckShowsTheFailingRowsAtOnce)
{
    create();
    simulator.answer(118, {17});   // a potentiostat that answers wrongly
    simulator.answer(150, {248});
    // 132 answers 0 and then 5, so the timer counts; 118 answers 17, which the device test
    // rejects.
    simulator.answer(132, {0, 5});
    EXPECT_FALSE(instrument.DeviceTest());   // the main window's check before a run

    dialog->show();
    // On show the rows come straight from the instrument's last test instead of "testing".
    EXPECT_EQ(control<QLabel>("Label3")->text(), QStringLiteral("not ready"));
    EXPECT_EQ(control<QLabel>("Label12")->text(), QStringLiteral("OK"));
    dialog->hide();
}

TEST_F(DeviceDialog, CloseButtonRejects)
{
    create();
    dialog->show();
    control<QPushButton>("Button1")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DeviceDialog, WriteSettingsStoresPortKeysAndCalibration)
{
    // A key the dialog does not own must survive the rewrite of the settings.
    settings("C min=-5\r\n");
    create();
    control<QComboBox>("ComboBox1")->setCurrentIndex(Lpt3);
    control<QLineEdit>("Edit1")->setText(QStringLiteral("$D000"));
    control<QComboBox>("SelDevice")->setCurrentIndex(1);
    // With model 1 selected this edit is saved to psxg417.cal.
    instrument.calibration().entry(CalibrationGroup::Current, 0).zeroText = QStringLiteral("1.25");

    dialog->WriteSettings();

    EXPECT_TRUE(prompter.messages.empty());
    const ProfileFile file(settingsPath());
    const QString setup = QStringLiteral("Setup");
    EXPECT_EQ(file.ReadString(setup, QStringLiteral("C min"), {}), QStringLiteral("-5"));
    EXPECT_EQ(file.ReadInteger(setup, QStringLiteral("LPT port"), -9), 2);
    EXPECT_EQ(file.ReadString(setup, QStringLiteral("LPT3 address"), {}), QStringLiteral("$D000"));
    const ProfileFile cal(root.filePath(QStringLiteral("psxg417.cal")));
    EXPECT_EQ(cal.ReadString(QStringLiteral("Calibration"), QStringLiteral("PSX Zero 0"), {}),
              QStringLiteral("1.25"));
}

TEST_F(DeviceDialog, UnwritableSettingsAreReportedAndCalibrationStillSaved)
{
    create();
    dialog.reset();
    // The settings file now lies in a folder that does not exist, so writing it fails.
    dialog = std::make_unique<TDevice>(root.filePath(QStringLiteral("gone/redoxlab.ini")),
                                       prompter, instrument, *selector);
    dialog->WriteSettings();

    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Error);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Unable to write to ") + root.filePath(QStringLiteral("gone/redoxlab.ini")));
    // The calibration of model 0 is still saved to psx416.cal even though the settings failed.
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("psx416.cal"))));
}

TEST_F(DeviceDialog, UnwritableCalibrationIsReported)
{
    create();
    // The calibration folder does not exist, so only the calibration write fails and is reported.
    instrument.setCalibrationDir(root.filePath(QStringLiteral("gone")));
    dialog->WriteSettings();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              QStringLiteral("Unable to write to ") + instrument.calibrationPath());
}

// Model 0 -> 1 -> 0 used to throw away a zero just set under model 0.
TEST_F(DeviceDialog, ChangingTheModelWithUnsavedCalibrationAsksWhetherToSaveIt)
{
    struct Case {
        Prompter::Button answer;
        int modelAfter;
        bool fileWritten;
        const char *zeroBackOnModelZero;
    };
    // Cancel keeps model 0 and the 2.5; No moves to model 1 and drops the edit, so model 0 reloads
    // 0; Yes saves psx416.cal first, so 2.5 comes back from the file.
    for (const Case &c : std::vector<Case>{{Prompter::Cancel, 0, false, "2.5"},
                                           {Prompter::No, 1, false, "0"},
                                           {Prompter::Yes, 1, true, "2.5"}}) {
        SCOPED_TRACE(c.answer);
        // Removed so that a file saved by an earlier case cannot supply the zero.
        QFile::remove(root.filePath(QStringLiteral("psx416.cal")));
        instrument.SelDeviceChange(0);
        prompter.messages.clear();
        create();
        ASSERT_EQ(instrument.model(), 0);
        instrument.calibration().entry(CalibrationGroup::Current, 3).zeroText =
            QStringLiteral("2.5");
        // The prompter answers the one question the model change asks.
        prompter.answers.push_back(c.answer);

        control<QComboBox>("SelDevice")->setCurrentIndex(1);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("psx416.cal")));
        EXPECT_EQ(instrument.model(), c.modelAfter);
        EXPECT_EQ(control<QComboBox>("SelDevice")->currentIndex(), c.modelAfter);
        EXPECT_EQ(QFile::exists(root.filePath(QStringLiteral("psx416.cal"))), c.fileWritten);

        // Back on model 0 nothing is left to ask about.
        control<QComboBox>("SelDevice")->setCurrentIndex(0);
        // Still one message: the change back to model 0 asked nothing.
        EXPECT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(instrument.calibration().entry(CalibrationGroup::Current, 3).zeroText,
                  QLatin1String(c.zeroBackOnModelZero));
    }
}

TEST_F(DeviceDialog, SaveCalibrationWritesTheFileAtOnceAndIsOfferedOnlyForChanges)
{
    create();
    QPushButton *save = control<QPushButton>("SaveCalButton");
    dialog->show();
    // Nothing has been changed yet, so save is offered only after the edit and a fresh show.
    EXPECT_FALSE(save->isEnabled());
    dialog->hide();

    // Meter entry 1's factor is stored under the "ADC Fact 1" key.
    instrument.calibration().entry(CalibrationGroup::Meter, 1).factorText = QStringLiteral("1.02");
    dialog->show();
    ASSERT_TRUE(save->isEnabled());
    save->click();
    const ProfileFile cal(root.filePath(QStringLiteral("psx416.cal")));
    EXPECT_EQ(cal.ReadString(QStringLiteral("Calibration"), QStringLiteral("ADC Fact 1"), {}),
              QStringLiteral("1.02"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(prompter.messages.empty());

    // A model change after the save asks nothing.
    control<QComboBox>("SelDevice")->setCurrentIndex(2);
    // After the save nothing is unsaved, so the model change asks no question.
    EXPECT_TRUE(prompter.messages.empty());
    dialog->hide();
}

} // namespace
} // namespace redox
