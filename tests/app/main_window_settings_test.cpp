#include "app_fixture.h"

#include "app/ui/RadioGroup.h"
#include "common/ProfileFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>

namespace redox::test
{
namespace
{

using SettingsFile = AppFixture;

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
    EXPECT_DOUBLE_EQ(f.Sweep.MeasPeriod, 0.01);
    EXPECT_EQ(f.Sweep.Cycles, 1);
    EXPECT_EQ(f.Label3->text(), "Measurement period: 10.0 ms");
    EXPECT_DOUBLE_EQ(f.Graph.MaxPotential, 1.0) << "XYFactors ran at start-up";
    EXPECT_DOUBLE_EQ(f.Graph.MaxAbsCurrent, 100e-6);
    EXPECT_TRUE(f.Data.DataSaved);
    EXPECT_EQ(f.Data.RunState, rsIdle);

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
    lines[port] = "LPT port=*";
    const qsizetype simulator = lines.indexOf("[Simulator]");
    if (simulator >= 0)
        lines = lines.mid(0, simulator);
    EXPECT_EQ(lines.join("\n").toStdString(), expected.join("\n").toStdString());
    EXPECT_FALSE(lines.contains("[View data]"));
    EXPECT_FALSE(lines.contains("[Info]")) << "an empty description writes no line";
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SettingsFile, SectionsOfANewFileFollowSetupGraphPageInfo)
{
    TSDIAppForm &f = Start();
    f.Hooks.SelectedDevice = [] { return 3; };
    f.Hooks.WritePageSetup = [](ProfileFile &file) {
        file.WriteInteger("Page setup", "Orientation", 1);
    };
    f.SetDescriptionLines({"Ferrocene 1 mM", "in acetonitrile"});
    f.close();
    QStringList sections;
    for (const QString &line : IniLines())
        if (line.startsWith('['))
            sections << line;
    EXPECT_EQ(sections, QStringList({"[Setup]", "[Graph setup]", "[Page setup]", "[Info]"}));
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
             "LPT port=1\r\n"
             "[Info]\r\n"
             "First line\r\n"
             "FIRST LINE=\r\n"
             "K = 3 mM=\r\n"
             "   padded   =\r\n"
             "[Fe(CN)6]3- 1 mM=\r\n");
    TSDIAppForm &f = Start();
    EXPECT_EQ(f.CurrUnitBox->currentText(), "pA") << "letter case counts";
    EXPECT_EQ(f.DampingBox->currentIndex(), -1);
    EXPECT_EQ(f.Electrodes->value(), 4);
    EXPECT_EQ(f.StartDirection->ItemIndex(), -1);
    EXPECT_EQ(f.Label3->text(), "Measurement period: 40.0 ms");
    EXPECT_EQ(f.CyclesEdit->text(), "0") << "the edit keeps the text";
    EXPECT_EQ(f.Sweep.Cycles, 0) << "but no cycle count is taken from it";
    EXPECT_TRUE(f.Chargeanalysis1->isChecked());
    EXPECT_TRUE(f.Resistanceanalysis1->isChecked()) << "not an integer: the default";
    EXPECT_TRUE(f.Conductanceanalysis1->isChecked());
    EXPECT_EQ(f.InitialDirectory(), "/data/cv");
    EXPECT_EQ(f.DescriptionLines(),
              QStringList({"First line", "FIRST LINE", "K", "padded", "[Fe(CN)6]3- 1 mM"}));

    f.close();
    const ProfileFile file(IniPath());
    EXPECT_EQ(file.ReadString("Setup", "C units", "?"), "pA");
    EXPECT_EQ(file.ReadString("Setup", "Damping units", "?"), "");
    EXPECT_EQ(file.ReadString("Setup", "Electrode system", "?"), "4");
    EXPECT_EQ(file.ReadString("Setup", "Start direction", "?"), "-1");
    EXPECT_EQ(file.ReadString("Setup", "Initial directory", "?"), "")
        << "a hand-written folder holds for one run only";
    EXPECT_EQ(file.ReadString("Setup", "LPT port", "?"), "1") << "other keys stay";
    EXPECT_EQ(file.ReadString("View data", "Time", "?"), "0");
    EXPECT_EQ(file.ReadSection("Info"),
              QStringList({"First line", "K", "padded", "[Fe(CN)6]3- 1 mM"}))
        << "a repeated line (ignoring case) is stored once";
    EXPECT_EQ(IniLines().last(), "[Fe(CN)6]3- 1 mM=") << "Info moves to the end";
}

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
    Start().SetDescriptionLines({"pH = 7", "  Pt disc  ", "", "; not a comment", "[Data]"});
    Form().close();
    windows.reset();
    EXPECT_EQ(Start().DescriptionLines(),
              QStringList({"pH", "Pt disc", "", "; not a comment", "[Data]"}));
}

TEST_F(SettingsFile, ClosingWhileZoomedStoresTheLimitsFromBeforeTheZoom)
{
    TSDIAppForm &f = Start();
    f.PotMinEdit->setText("120.5");
    f.CurrMaxEdit->setText("3.25");
    f.Hooks.RestoreZoomTexts = [&f] {
        f.PotMinEdit->setText("-100");
        f.CurrMaxEdit->setText("100");
    };
    f.close();
    const ProfileFile file(IniPath());
    EXPECT_EQ(file.ReadString("Setup", "P min", "?"), "-100");
    EXPECT_EQ(file.ReadString("Setup", "C max", "?"), "100");
}

TEST_F(SettingsFile, FailedWriteIsReportedAndTheProgramStillEnds)
{
    // A folder where the settings file should be: nothing can replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("redoxlab.ini"));
    TSDIAppForm &f = Start();
    bool portClosed = false;
    f.Hooks.ClosePortDriver = [&] { portClosed = true; };
    EXPECT_TRUE(f.close());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Unable to write to " + IniPath());
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Error);
    EXPECT_TRUE(portClosed);
}

TEST_F(SettingsFile, ClosingStepsRunInOrderAndOnlyOnce)
{
    TSDIAppForm &f = Start();
    QStringList steps;
    f.Hooks.PotentiostatOff = [&] { steps << "off"; };
    f.Hooks.RestoreZoomTexts = [&] { steps << "zoom"; };
    f.Hooks.SelectedDevice = [&] {
        steps << "device";
        return 1;
    };
    f.Hooks.WritePageSetup = [&](ProfileFile &) { steps << "page"; };
    f.Hooks.ClosePortDriver = [&] {
        steps << (QFile::exists(IniPath()) ? "port after write" : "port before write");
    };
    f.StopOn->setChecked(true);
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(f.close());
    EXPECT_EQ(steps, QStringList({"off", "zoom", "device", "page", "port after write"}))
        << "the potentiostat goes off also with StopOn checked";
}

} // namespace
} // namespace redox::test
