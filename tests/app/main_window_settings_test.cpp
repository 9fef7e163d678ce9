/*
 * Tests how the main form reads its settings file at start, brings hand-edited or bad values into
 * range or rejects them, and writes the file back at close or soon after a change. Each test
 * either writes a file with WriteIni or starts with none, calls Start() for the form, and checks
 * widgets and the document. It then closes the form and reads the file back through IniLines or
 * ProfileFile. The fixture's work hooks replace single closing steps so a test can steer or record
 * them, and prompter collects every message box. windows.reset() destroys the other windows so
 * that their own writes have landed before the file is read.
 */
#include "app_fixture.h"

#include "app/ui/RadioGroup.h"
#include "common/ProfileFile.h"
#include "instrument/ui/TDevice.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>

#include <functional>

namespace redox::test
{
namespace
{

using SettingsFile = AppFixture;

// With no settings file the form shows built-in defaults, and the first close writes the keys of
// [Setup], [Graph setup] and [Page setup] in a fixed order. The lines are compared as one joined
// text, so a moved key fails as surely as a changed value.
TEST_F(SettingsFile, NoFileGivesTheDefaultsAndTheFirstCloseWritesThemInOrder)
{
    TSDIAppForm &f = Start();
    EXPECT_EQ(f.CurrMinEdit->text(), "-100");
    EXPECT_EQ(f.CurrMaxEdit->text(), "100");
    EXPECT_EQ(f.CurrUnitBox->currentText(), "uA");
    EXPECT_EQ(f.DampingEdit->text(), "0");
    EXPECT_EQ(f.DampingBox->currentText(), "%");
    EXPECT_EQ(f.PotMinEdit->text(), "-100");
    EXPECT_EQ(f.PotMaxEdit->text(), "1000");
    EXPECT_EQ(f.StartDirection->ItemIndex(), 0);
    EXPECT_EQ(f.Electrodes->value(), 2);
    EXPECT_FALSE(f.StopOn->isChecked());
    EXPECT_FALSE(f.Chargeanalysis1->isChecked());
    EXPECT_TRUE(f.Resistanceanalysis1->isChecked());
    EXPECT_FALSE(f.Conductanceanalysis1->isChecked());
    EXPECT_TRUE(f.InitialDirectory().isEmpty());
    EXPECT_FALSE(f.StartMaximized());
    EXPECT_TRUE(f.DescriptionLines().isEmpty());
    EXPECT_DOUBLE_EQ(f.Document().Sweep().MeasPeriod, 0.01);
    EXPECT_EQ(f.Document().Sweep().Cycles, 1);
    // The 10.0 ms matches the potential step divided by the sweep speed: 1 mV / 100 mV/s = 0.01 s,
    // the MeasPeriod above.
    EXPECT_EQ(FormChild<QLabel>(f, "Label3")->text(), "Measurement period: 10.0 ms");
    // 1.0 comes from P max 1000 mV, and 100e-6 from C max 100 in uA, so the limits were converted
    // before any edit was touched.
    EXPECT_DOUBLE_EQ(f.Document().Limits().MaxPotential, 1.0) << "XYFactors ran at start-up";
    EXPECT_DOUBLE_EQ(f.Document().Limits().MaxAbsCurrent, 100e-6);
    EXPECT_TRUE(f.Document().Data().DataSaved);
    EXPECT_EQ(f.Document().Data().RunState, rsIdle);

    EXPECT_TRUE(f.close());
    windows.reset(); // the device dialog writes its port keys as it goes
    const QStringList expected = {
        "[Setup]",
        "C min=-100",
        "C max=100",
        "C units=uA",
        "Damping=0",
        "Damping units=%",
        "P min=-100",
        "P max=1000",
        "P start=0",
        "P end=0",
        "Start direction=0",
        "Sweep speed=100",
        "Potential step=1",
        "Cycles=1",
        "Preelectrolysis time=0",
        "Preelectrolysis potential=0",
        "Electrode system=2",
        "Electrodes On=0",
        "Charge analysis=0",
        "Resistance analysis=1",
        "Conductance analysis=0",
        "Peak analysis=0",
        "Initial directory=",
        "Window maximized=0",
        "Selected device=0",
        "LPT port=*",
        "LPT3 address=$EC00",
        "[Graph setup]",
        "C line color=16711680",
        "P line color=255",
        "Bkg color=16777215",
        "[Page setup]",
        "Orientation=0",
        "Margin top=2.0",
        "Margin bottom=2.0",
        "Margin left=2.0",
        "Margin right=2.0",
        "C line color=16711680",
        "C line width=2",
        "Visible grid=1",
        "Font name=Arial",
        "Font size=12",
        "Font color=0",
        "Font style=",
    };
    QStringList lines = IniLines();
    // The first port is LPT1 on a machine that has one, else the simulator;
    // the simulator's own section follows the sections above.
    const qsizetype port = lines.indexOf(QRegularExpression("LPT port=[03]"));
    ASSERT_GE(port, 0) << lines.join("\n").toStdString();
    // The port line is masked so that the expected list holds on machines with and without a
    // parallel port.
    lines[port] = "LPT port=*";
    const qsizetype simulator = lines.indexOf("[Simulator]");
    // Cutting at [Simulator] drops that section and everything after it, which leaves only the
    // program's own sections to compare.
    if (simulator >= 0)
        lines = lines.mid(0, simulator);
    EXPECT_EQ(lines.join("\n").toStdString(), expected.join("\n").toStdString());
    EXPECT_FALSE(lines.contains("[View data]"));
    EXPECT_FALSE(lines.contains("[Info]")) << "an empty description writes no line";
    // Neither the defaults nor the write raised any message box.
    EXPECT_TRUE(prompter.messages.empty());
}

// Shows that sections written into a new file keep this order, with the description's [Info]
// always last.
TEST_F(SettingsFile, SectionsOfANewFileFollowSetupGraphPageInfo)
{
    TSDIAppForm &f = Start();
    // The replaced hook makes the device query answer model 3, which must reach the file as
    // Selected device=3.
    work.SelectedDevice = [] { return 3; };
    work.WritePageSetup = [](ProfileFile &file) {
        file.WriteInteger("Page setup", "Orientation", 1);
    };
    // Description lines are stored as keys with empty values, which is why each written line ends
    // in "=".
    f.SetDescriptionLines({"Ferrocene 1 mM", "in acetonitrile"});
    f.close();
    QStringList sections;
    for (const QString &line : IniLines())
        if (line.startsWith('['))
            sections << line;
    // The simulator's and the graph view's own sections come with the
    // program's, before the description.
    EXPECT_EQ(sections, QStringList({"[Setup]", "[Graph setup]", "[Page setup]", "[Simulator]",
                                     "[Graph view]", "[Info]"}));
    const QStringList lines = IniLines();
    EXPECT_TRUE(lines.contains("Selected device=3"));
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"Ferrocene 1 mM=", "in acetonitrile="}));
}

TEST_F(SettingsFile, HandEditedValuesAreBroughtIntoRangeAndWrittenBackSo)
{
    WriteIni("[View data]\r\nTime=0\r\n"
             "[Setup]\r\n"
             "C units=UA\r\n"
             "Damping units=minutes\r\n"
             "Electrode system=9\r\n"
             "Start direction=-1\r\n"
             "Sweep speed=50\r\n"
             "Potential step=2\r\n"
             "Cycles=0\r\n"
             "Charge analysis=1\r\n"
             "Conductance analysis=$1\r\n"
             "Resistance analysis=yes\r\n"
             "Initial directory=/data/cv\r\n"
             // The simulator: a stored LPT2 would have the tests, run as
             // root, drive bus cycles on a real port address.
             "LPT port=3\r\n"
             "[Info]\r\n"
             "First line\r\n"
             "FIRST LINE=\r\n"
             "K = 3 mM=\r\n"
             "   padded   =\r\n"
             "[Fe(CN)6]3- 1 mM=\r\n");
    TSDIAppForm &f = Start();
    // "UA" does not match the "uA" item, so the box ends up on "pA", and that is what gets written
    // back.
    EXPECT_EQ(f.CurrUnitBox->currentText(), "pA") << "letter case counts";
    // An unknown damping unit selects no item, and the close writes an empty value for it.
    EXPECT_EQ(f.DampingBox->currentIndex(), -1);
    // No Selected device key means model 0, so the stored 9 is clamped to that model's maximum of
    // 3.
    EXPECT_EQ(f.Electrodes->value(), 3) << "model 0 has three electrodes at most";
    // A negative direction is kept as "no selection" and goes back to the file as -1.
    EXPECT_EQ(f.StartDirection->ItemIndex(), -1);
    // Potential step 2 mV over sweep speed 50 mV/s gives 0.04 s, shown as 40.0 ms.
    EXPECT_EQ(FormChild<QLabel>(f, "Label3")->text(), "Measurement period: 40.0 ms");
    EXPECT_EQ(f.CyclesEdit->text(), "0") << "the edit keeps the text";
    EXPECT_EQ(f.Document().Sweep().Cycles, 0) << "but no cycle count is taken from it";
    EXPECT_TRUE(f.Chargeanalysis1->isChecked());
    // "yes" is no integer, so the default checked state stays, while "$1" checks the conductance
    // analysis.
    EXPECT_TRUE(f.Resistanceanalysis1->isChecked()) << "not an integer: the default";
    EXPECT_TRUE(f.Conductanceanalysis1->isChecked());
    EXPECT_EQ(f.InitialDirectory(), "/data/cv");
    // A line without "=" is taken whole, and any other line is cut at its first "=" and trimmed.
    // So "K = 3 mM=" becomes "K", and "[Fe(CN)6]3- 1 mM=" stays a line of [Info] rather than
    // opening a section.
    EXPECT_EQ(f.DescriptionLines(),
              QStringList({"First line", "FIRST LINE", "K", "padded", "[Fe(CN)6]3- 1 mM"}));

    f.close();
    const ProfileFile file(IniPath());
    EXPECT_EQ(file.ReadString("Setup", "C units", "?"), "pA");
    EXPECT_EQ(file.ReadString("Setup", "Damping units", "?"), "");
    EXPECT_EQ(file.ReadString("Setup", "Electrode system", "?"), "3");
    EXPECT_EQ(file.ReadString("Setup", "Start direction", "?"), "-1");
    EXPECT_EQ(file.ReadString("Setup", "Initial directory", "?"), "/data/cv")
        << "the folder stays until the operator opens or saves elsewhere";
    // Keys the form does not handle, such as the stored port, are left as they were.
    EXPECT_EQ(file.ReadString("Setup", "LPT port", "?"), "3") << "other keys stay";
    EXPECT_EQ(file.ReadString("View data", "Time", "?"), "0");
    EXPECT_EQ(file.ReadSection("Info"),
              QStringList({"First line", "K", "padded", "[Fe(CN)6]3- 1 mM"}))
        << "a repeated line (ignoring case) is stored once";
    EXPECT_EQ(IniLines().last(), "[Fe(CN)6]3- 1 mM=") << "Info moves to the end";
}

// Direction 7 lands on index 1, the last item, and -3 electrodes rises to the minimum of 2. Valid
// unit texts are taken as written.
TEST_F(SettingsFile, RunDirectionAboveTheLastItemSelectsTheLastAndElectrodesBelowTwoGiveTwo)
{
    WriteIni("[Setup]\r\nStart direction=7\r\nElectrode system=-3\r\n"
             "Damping units=s\r\nC units=mA\r\n");
    TSDIAppForm &f = Start();
    EXPECT_EQ(f.StartDirection->ItemIndex(), 1);
    EXPECT_EQ(f.Electrodes->value(), 2);
    EXPECT_EQ(f.DampingBox->currentText(), "s");
    EXPECT_EQ(f.CurrUnitBox->currentText(), "mA");
}

TEST_F(SettingsFile, DescriptionLinesWithEqualsComeBackUpToTheFirstOne)
{
    // The close and windows.reset() write the file, and the second Start() reads it back. The
    // empty line and the lines starting with ";" or "[" come back as ordinary description lines.
    Start().SetDescriptionLines({"pH = 7", "  Pt disc  ", "", "; not a comment", "[Data]"});
    Form().close();
    windows.reset();
    EXPECT_EQ(Start().DescriptionLines(),
              QStringList({"pH", "Pt disc", "", "; not a comment", "[Data]"}));
}

// The RestoreZoomTexts hook puts the pre-zoom texts back. The close runs it before writing, so the
// file gets -100 and 100 instead of the edited 120.5 and 3.25.
TEST_F(SettingsFile, ClosingWhileZoomedStoresTheLimitsFromBeforeTheZoom)
{
    TSDIAppForm &f = Start();
    f.PotMinEdit->setText("120.5");
    f.CurrMaxEdit->setText("3.25");
    work.RestoreZoomTexts = [&f] {
        f.PotMinEdit->setText("-100");
        f.CurrMaxEdit->setText("100");
    };
    f.close();
    const ProfileFile file(IniPath());
    EXPECT_EQ(file.ReadString("Setup", "P min", "?"), "-100");
    EXPECT_EQ(file.ReadString("Setup", "C max", "?"), "100");
}

TEST_F(SettingsFile, FailedWriteIsReportedOnceWithFileAndReasonAndTheProgramStillEnds)
{
    // A folder where the settings file should be: nothing can replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("redoxlab.ini"));
    TSDIAppForm &f = Start();
    bool portClosed = false;
    work.ClosePortDriver = [&] { portClosed = true; };
    // The close still succeeds despite the failed write.
    EXPECT_TRUE(f.close());
    windows.reset(); // the device dialog and the simulator had their own boxes
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The single box holds two lines: the path that could not be written, then the reason.
    const QStringList text = prompter.messages[0].text.split('\n');
    ASSERT_EQ(text.size(), 2) << prompter.messages[0].text.toStdString();
    EXPECT_EQ(text[0], "Unable to write to " + IniPath());
    EXPECT_FALSE(text[1].isEmpty()) << "the reason";
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Error);
    // The port driver is closed even after the failed write.
    EXPECT_TRUE(portClosed);
}

// Each case gives the model, the stored count, the count shown and the spin box maximum. Models 0
// and 1 allow 3 electrodes and models 2 and 3 allow 4, and the close writes the shown count, not
// the stored one.
TEST_F(SettingsFile, ElectrodeCountFollowsTheInstrumentModel)
{
    struct Case {
        int model, stored, shown, maximum;
    };
    const std::vector<Case> cases = {
        {0, 4, 3, 3}, {1, 4, 3, 3}, {2, 4, 4, 4}, {3, 3, 3, 4}, {0, 2, 2, 3},
    };
    for (const Case &c : cases) {
        WriteIni(QString("[Setup]\r\nSelected device=%1\r\nElectrode system=%2\r\n")
                     .arg(c.model)
                     .arg(c.stored)
                     .toUtf8());
        TSDIAppForm &f = Start();
        const std::string name = "model " + std::to_string(c.model);
        EXPECT_EQ(f.Electrodes->maximum(), c.maximum) << name;
        EXPECT_EQ(f.Electrodes->value(), c.shown) << name;
        f.close();
        windows.reset();
        EXPECT_EQ(ProfileFile(IniPath()).ReadInteger("Setup", "Electrode system", 0), c.shown)
            << name << ": the file stores what the instrument runs";
    }
    // Choosing a model in the device dialog's SelDevice box changes the maximum at once. A value
    // of 4 drops to 3 when the maximum becomes 3.
    TSDIAppForm &f = Start();
    QComboBox *model = windows->Window<TDevice>()->findChild<QComboBox *>("SelDevice");
    model->setCurrentIndex(2);
    EXPECT_EQ(f.Electrodes->maximum(), 4);
    f.Electrodes->setValue(4);
    model->setCurrentIndex(1);
    EXPECT_EQ(f.Electrodes->maximum(), 3);
    EXPECT_EQ(f.Electrodes->value(), 3);
}

// Selects the spin box's whole text so the typed characters replace it. It sends one key press per
// character, with Qt::Key_0 plus the digit for digits and key 0 otherwise, each carrying the
// character as text. Return then commits the entry.
void TypeInto(QSpinBox *spin, const QString &text)
{
    spin->selectAll();
    for (QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, c.digitValue() >= 0 ? Qt::Key_0 + c.digitValue() : 0,
                      Qt::NoModifier, QString(c));
        QApplication::sendEvent(spin, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(spin, &enter);
}

// Model 0 gives the range 2 to 3. Typed 1 and 0 snap to 2, while 9 and 42 snap to 3, and the text
// shows the snapped number.
TEST_F(SettingsFile, TypedElectrodeCountSnapsToTheNearerLimit)
{
    WriteIni("[Setup]\r\nSelected device=0\r\n");
    TSDIAppForm &f = Start();
    const std::vector<std::pair<const char *, int>> cases = {
        {"1", 2}, {"9", 3}, {"3", 3}, {"0", 2}, {"42", 3},
    };
    for (const auto &[typed, value] : cases) {
        // The value flips between 2 and 3 before each entry, so a correct result cannot just be
        // the previous value left standing.
        f.Electrodes->setValue(f.Electrodes->value() == 2 ? 3 : 2);
        TypeInto(f.Electrodes, typed);
        EXPECT_EQ(f.Electrodes->value(), value) << typed;
        EXPECT_EQ(f.Electrodes->text(), QString::number(value)) << typed;
    }
}

TEST_F(SettingsFile, RejectedSweepEntriesAreMarkedAndTellTheValueInForce)
{
    TSDIAppForm &f = Start();
    // The base colour of an edit the test never touches serves as the unmarked reference.
    const QColor plain = f.PotStartEdit->palette().color(QPalette::Base);
    struct Case {
        QLineEdit *edit;
        const char *rejected, *inForce, *accepted;
    };
    const std::vector<Case> cases = {
        {f.SweepEdit, "abc", "Sweep speed \"abc\" is not used; 100 mV/s stays in force.", "200"},
        {f.PotStepEdit, "0", "Potential step \"0\" is not used; 1 mV stays in force.", "2"},
        {f.CyclesEdit, "-2", "Number of cycles \"-2\" is not used; 1 stays in force.", "3"},
    };
    // A rejected entry keeps the operator's text, colours the edit, and names the value still in
    // force in both the status bar and the status tip. An accepted entry clears all three.
    for (const Case &c : cases) {
        const std::string name = c.edit->objectName().toStdString();
        c.edit->setText(c.rejected);
        EXPECT_EQ(c.edit->text(), c.rejected) << name << ": the operator's text stays";
        EXPECT_NE(c.edit->palette().color(QPalette::Base), plain) << name;
        EXPECT_EQ(f.statusBar()->currentMessage(), c.inForce) << name;
        EXPECT_TRUE(c.edit->statusTip().endsWith(c.inForce)) << name;

        c.edit->setText(c.accepted);
        EXPECT_EQ(c.edit->palette().color(QPalette::Base), plain) << name;
        EXPECT_TRUE(f.statusBar()->currentMessage().isEmpty()) << name;
        EXPECT_FALSE(c.edit->statusTip().contains("not used")) << name;
    }
    // The document holds volts: 200 mV/s is stored as 0.2 and 2 mV as 0.002.
    EXPECT_DOUBLE_EQ(f.Document().Sweep().SweepSpeed, 0.2);
    EXPECT_DOUBLE_EQ(f.Document().Sweep().PotStep, 0.002);
    EXPECT_EQ(f.Document().Sweep().Cycles, 3);
}

// "1e9" read as far as it is a count is 1: the program ran one cycle
// without a word where a billion were asked for.
TEST_F(SettingsFile, CyclesOf1e9FromTheFileOrTypedIsNotTakenAndSaysSo)
{
    // With no earlier valid count the message says there is none to run with, and Run is refused
    // with a message while the state stays idle.
    WriteIni("[Setup]\r\nCycles=1e9\r\n");
    TSDIAppForm &f = Start();
    EXPECT_EQ(f.CyclesEdit->text(), "1e9");
    EXPECT_EQ(f.statusBar()->currentMessage(),
              "Number of cycles \"1e9\" is not used; there is no number of cycles to run with.");
    f.BitBtnRun->click();
    EXPECT_EQ(f.Document().Data().RunState, rsIdle);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Enter a number of cycles of at least 1.");

    // Once 2 has been accepted, a later "1e9" leaves 2 in force and the message names it.
    f.CyclesEdit->setText("2");
    f.CyclesEdit->setText("1e9");
    EXPECT_EQ(f.Document().Sweep().Cycles, 2);
    EXPECT_EQ(f.statusBar()->currentMessage(),
              "Number of cycles \"1e9\" is not used; 2 stays in force.");
}

// The rejected text "abc" is written as typed. After the restart it has no sweep speed behind it,
// so the label, the status bar and the edit colour all say so.
TEST_F(SettingsFile, SweepSpeedThatWasNotANumberSaysWhyAfterARestart)
{
    Start().SweepEdit->setText("abc");
    Form().close();
    windows.reset();
    EXPECT_EQ(ProfileFile(IniPath()).ReadString("Setup", "Sweep speed", "?"), "abc")
        << "the text is kept as typed";
    TSDIAppForm &f = Start();
    EXPECT_EQ(FormChild<QLabel>(f, "Label3")->text(), "Measurement period: no sweep speed");
    EXPECT_EQ(f.statusBar()->currentMessage(),
              "Sweep speed \"abc\" is not used; there is no sweep speed to run with.");
    EXPECT_NE(f.SweepEdit->palette().color(QPalette::Base),
              f.PotStartEdit->palette().color(QPalette::Base));
}

// Values of 40000 and 2048 characters are refused, while 2047 is read whole. Both refused keys
// appear in a single message together with the file path, and their edits keep the defaults.
TEST_F(SettingsFile, OverlongValueIsRefusedWithAMessageInsteadOfComingBackCut)
{
    const QByteArray overlong(40000, '5');
    WriteIni("[Setup]\r\nSweep speed=" + overlong + "\r\nP max=" + QByteArray(2048, '1') +
             "\r\nP min=" + QByteArray(2047, '0') + "\r\n");
    TSDIAppForm &f = Start();
    EXPECT_EQ(f.SweepEdit->text(), "100");
    EXPECT_EQ(f.PotMaxEdit->text(), "1000");
    EXPECT_EQ(f.PotMinEdit->text(), QString(2047, '0')) << "a value that fits is read whole";
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(IniPath()));
    EXPECT_TRUE(prompter.messages[0].text.contains("P max, Sweep speed"))
        << prompter.messages[0].text.toStdString();
    f.close();
    const ProfileFile file(IniPath());
    // At close, the refused sweep speed is written as the value in force, and the 2047-character
    // value goes back at full length.
    EXPECT_EQ(file.ReadString("Setup", "Sweep speed", "?"), "100") << "no cut value goes back";
    EXPECT_EQ(file.ValueLength("Setup", "P min"), 2047);
}

TEST_F(SettingsFile, LongDescriptionIsWrittenOnlyAsFarAsItComesBack)
{
    QStringList description;
    for (int i = 0; i < 30000; ++i)
        description << QString("line %1 of a long description").arg(i % 20000);
    Start().SetDescriptionLines(description);
    Form().close();
    windows.reset();
    QStringList written;
    bool inInfo = false;
    for (const QString &line : IniLines()) {
        if (line.startsWith('['))
            inInfo = line == "[Info]";
        else if (inInfo)
            written << line.chopped(1);
    }
    EXPECT_EQ(written, ProfileFile(IniPath()).ReadSection("Info"));
    EXPECT_EQ(written, description.mid(0, written.size()));
    EXPECT_GT(written.size(), 400);
}

// The hooks record each closing step. A second close adds nothing, and the port driver is closed
// only after the file exists.
TEST_F(SettingsFile, ClosingStepsRunInOrderAndOnlyOnce)
{
    TSDIAppForm &f = Start();
    QStringList steps;
    work.PotentiostatOff = [&] { steps << "off"; };
    work.RestoreZoomTexts = [&] { steps << "zoom"; };
    work.SelectedDevice = [&] {
        steps << "device";
        return 1;
    };
    work.WritePageSetup = [&](ProfileFile &) { steps << "page"; };
    work.ClosePortDriver = [&] {
        // Whether the file exists at this point shows whether the write came before the port was
        // closed.
        steps << (QFile::exists(IniPath()) ? "port after write" : "port before write");
    };
    f.StopOn->setChecked(true);
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(f.close());
    EXPECT_EQ(steps, QStringList({"off", "zoom", "device", "page", "port after write"}))
        << "the potentiostat goes off also with StopOn checked";
}

// A crash or a power cut must not lose what was chosen since the start: a
// change is written a moment later, while the program goes on, by the same
// routine as at close, whose write stays.
TEST_F(SettingsFile, ChangesAreWrittenSoonAfterTheyAreMadeNotOnlyAtClose)
{
    const QString data = dir.filePath("recent.rxd");
    {
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A small data file with two points, for the recent-files case to open.
        f.write("[Setup]\r\nSweep speed=100\r\n[Info]\r\n[Data]\r\n0.0\t1.0\r\n1.0\t2.0\r\n");
    }
    TSDIAppForm &f = Start();
    bool closed = false;
    // Closing must not fire during the wait: each change is written while the form stays open.
    QObject::connect(&f, &TSDIAppForm::Closing, [&closed] { closed = true; });
    QAction *scaleLabels = nullptr;
    for (QAction *a : f.Options1->actions())
        if (a->objectName() == "Scalelabels1")
            scaleLabels = a;
    ASSERT_NE(scaleLabels, nullptr);

    // Each case pairs one change with the section, key and value it must produce in the file.
    const struct {
        const char *what;
        std::function<void()> change;
        QString section, key, value;
    } cases[] = {
        {"sweep speed", [&] { f.SweepEdit->setText("250"); }, "Setup", "Sweep speed", "250"},
        {"an analysis", [&] { f.Chargeanalysis1->trigger(); }, "Setup", "Charge analysis", "1"},
        {"scale labels", [&] { scaleLabels->trigger(); }, "Graph view", "Scale labels", "0"},
        {"recent files", [&] { windows->Commands->OpenFile(data); }, "Recent files", "File1", data},
        {"description", [&] { f.Memo1->setPlainText("typed"); }, "Info", "typed", ""},
    };
    for (const auto &c : cases) {
        c.change();
        const auto written = [&] {
            const ProfileFile file(IniPath());
            // The key must be present and also read back with the expected value; for the
            // description that value is empty.
            return file.ValueLength(c.section, c.key) >= 0 &&
                   file.ReadString(c.section, c.key, "?") == c.value;
        };
        // WaitFor keeps checking the file until the value appears or the limit of 10000 is
        // reached.
        EXPECT_TRUE(WaitFor(written, 10000)) << c.what;
        EXPECT_FALSE(closed) << c.what;
    }
    EXPECT_TRUE(prompter.messages.empty());
}

} // namespace
} // namespace redox::test
