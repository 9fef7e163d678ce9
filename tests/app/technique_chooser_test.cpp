// The technique chooser and the panels built from the techniques' fields:
// what the operator chooses and types is what the document, the settings
// and the run use, and a file of another technique brings its own panel.
#include "app/ui/TechniquePanels.h"
#include "app_fixture.h"

#include "app/ui/EntryMark.h"
#include "technique/Techniques.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace redox::test
{
namespace
{

// Ideal boards and a noise-free couple: the runs below are short and exact.
const QByteArray kQuietCell = "[Simulator]\r\n"
                              "Cell=Redox\r\n"
                              "Double layer=0\r\n"
                              "Board errors=0\r\n"
                              "Noise=0\r\n";

class TechniqueChooser : public AppFixture
{
  protected:
    QComboBox *Box() { return FormChild<QComboBox>(Form(), "TechniqueBox"); }
    // As the operator picks an item of the chooser.
    void Choose(QStringView key)
    {
        const int index = Box()->findData(key.toString());
        ASSERT_GE(index, 0) << key.toString().toStdString();
        Box()->setCurrentIndex(index);
        emit Box()->activated(index);
    }
    QGroupBox *Panel(const char *key)
    {
        return Form().findChild<QGroupBox *>(QLatin1String(key) + QStringLiteral("Panel"));
    }
    QLineEdit *Edit(const char *settingsKey) { return FormChild<QLineEdit>(Form(), settingsKey); }
    const TechniqueField &Field(QStringView technique, const char *settingsKey)
    {
        for (const TechniqueField &field : TechniqueByKey(technique)->Fields())
            if (qstrcmp(field.settingsKey, settingsKey) == 0)
                return field;
        ADD_FAILURE() << settingsKey;
        return TechniqueByKey(technique)->Fields().front();
    }
    void RunToEnd()
    {
        Form().BitBtnRun->click();
        for (int i = 0; i < 5000 && Form().Document().Data().RunState != rsIdle; ++i)
            windows->Station->run().Tick();
        ASSERT_EQ(Form().Document().Data().RunState, rsIdle);
    }
    bool SweepPanelShown()
    {
        for (const char *part : {"GroupBox1", "StartDirection", "GroupBox3", "GroupBox4"})
            if (FormChild<QWidget>(Form(), part)->isHidden())
                return false;
        return true;
    }
};

// Every technique of the list is offered, and each but cyclic voltammetry
// brings a panel of its own fields in place of the sweep's groups; the
// current axis stays.
TEST_F(TechniqueChooser, EachTechniqueShowsItsOwnFieldsInPlaceOfTheSweepPanel)
{
    Start();
    ASSERT_EQ(Box()->count(), int(Techniques().size()));
    EXPECT_EQ(Box()->currentData().toString(), "cv");
    EXPECT_TRUE(SweepPanelShown());

    for (const Technique *technique : Techniques()) {
        const std::string key = technique->Key().toStdString();
        Choose(technique->Key());
        EXPECT_EQ(&Form().Document().UsedTechnique(), technique) << key;
        EXPECT_EQ(Box()->currentText(), technique->Name()) << key;
        const bool cyclic = technique == &CyclicVoltammetry();
        EXPECT_EQ(SweepPanelShown(), cyclic) << key;
        EXPECT_FALSE(FormChild<QWidget>(Form(), "GroupBox2")->isHidden()) << key;
        for (const Technique *other : Techniques())
            if (QGroupBox *panel = Panel(other->Key().toLatin1().constData()))
                EXPECT_EQ(panel->isHidden(), other != technique) << key << " with " << other->Key().toStdString();
        if (cyclic) {
            EXPECT_EQ(Panel("cv"), nullptr);
            continue;
        }
        QGroupBox *panel = Panel(technique->Key().toLatin1().constData());
        ASSERT_NE(panel, nullptr) << key;
        auto *form = qobject_cast<QFormLayout *>(panel->layout());
        ASSERT_NE(form, nullptr);
        int row = 0;
        for (const TechniqueField &field : technique->Fields()) {
            if (!field.own)
                continue;
            auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            auto *edit = qobject_cast<QLineEdit *>(form->itemAt(row, QFormLayout::FieldRole)->widget());
            ASSERT_TRUE(label && edit) << key << " row " << row;
            EXPECT_EQ(label->text(), FieldRowCaption(field));
            EXPECT_EQ(edit->objectName(), field.settingsKey);
            EXPECT_EQ(edit->text(), field.defaultText);
            ++row;
        }
        EXPECT_EQ(row, form->rowCount()) << key;
    }
}

TEST_F(TechniqueChooser, RowCaptionsCarryTheUnitAsTheSweepPanelsDo)
{
    EXPECT_EQ(FieldRowCaption(Field(u"ca", "CA step 1 potential")), "Step 1 potential [mV]");
    EXPECT_EQ(FieldRowCaption(Field(u"lsv", "LSV speed")), "Sweep speed [mV/s]");
    TechniqueField count = Field(u"ca", "CA rest time");
    count.unit = "";
    EXPECT_EQ(FieldRowCaption(count), "Rest time");
}

// A typed text goes through the field's rule; a refused one stays in its
// edit, marked, and the run goes on with the number in force, as the sweep
// edits do.
TEST_F(TechniqueChooser, TypedTextsTakeTheFieldsRulesAndARefusedTextIsMarked)
{
    Start();
    Choose(u"ca");
    const TechniqueField &interval = Field(u"ca", "CA sampling interval");
    QLineEdit *edit = Edit("CA sampling interval");
    edit->setText("25");
    EXPECT_EQ(Form().Document().FieldText(interval), "25");
    EXPECT_DOUBLE_EQ(Form().Document().Sweep().MeasPeriod, 0.025);
    EXPECT_EQ(FormChild<QLabel>(Form(), "Label3")->text(), Form().Document().PeriodText());
    EXPECT_TRUE(Form().Document().PeriodText().contains("25")) << Form().Document().PeriodText().toStdString();
    EXPECT_TRUE(MarkedNotice(edit).isEmpty());

    edit->setText("2,5");
    const QString notice = Form().Document().FieldNotice(interval);
    ASSERT_FALSE(notice.isEmpty());
    EXPECT_EQ(MarkedNotice(edit), notice);
    EXPECT_EQ(Form().statusBar()->currentMessage(), notice);
    EXPECT_DOUBLE_EQ(Form().Document().Sweep().MeasPeriod, 0.025) << "the number in force stays";

    edit->setText("30");
    EXPECT_TRUE(MarkedNotice(edit).isEmpty());
    EXPECT_TRUE(Form().statusBar()->currentMessage().isEmpty());
    EXPECT_DOUBLE_EQ(Form().Document().Sweep().MeasPeriod, 0.030);

    // A text set elsewhere (a file, the settings) shows in the edit.
    Form().Document().SetFieldText(Field(u"ca", "CA step 1 potential"), "650");
    EXPECT_EQ(Edit("CA step 1 potential")->text(), "650");
}

// The choice and the texts outlive the window under the techniques' keys;
// someone who measures only cyclic voltammetry finds no new key.
TEST_F(TechniqueChooser, TheChoiceAndTheTextsAreKeptInTheSettings)
{
    Start();
    QString reason;
    ASSERT_TRUE(Form().WriteSettingsFile(&reason)) << reason.toStdString();
    EXPECT_FALSE(IniLines().join('\n').contains("Technique")) << "cyclic voltammetry writes no key";

    Choose(u"ca");
    Edit("CA step 1 potential")->setText("600");
    ASSERT_TRUE(Form().WriteSettingsFile(&reason)) << reason.toStdString();
    EXPECT_TRUE(IniLines().contains("Technique=ca"));
    EXPECT_TRUE(IniLines().contains("CA step 1 potential=600"));

    windows.reset();
    Start();
    EXPECT_EQ(Box()->currentData().toString(), "ca");
    EXPECT_EQ(Form().Document().UsedTechnique().Key(), "ca");
    EXPECT_FALSE(Panel("ca")->isHidden());
    EXPECT_EQ(Edit("CA step 1 potential")->text(), "600");
    EXPECT_DOUBLE_EQ(Form().Document().Sweep().Own[0], 0.6);

    // Back to cyclic voltammetry: the key the file holds says so.
    Choose(u"cv");
    ASSERT_TRUE(Form().WriteSettingsFile(&reason)) << reason.toStdString();
    EXPECT_TRUE(IniLines().contains("Technique=cv"));
    windows.reset();
    Start();
    EXPECT_EQ(Form().Document().UsedTechnique().Key(), "cv");
    EXPECT_TRUE(SweepPanelShown());
}

// Run measures the chosen technique on the simulated boards: a short
// chronoamperogram of points 10 ms apart in time, the chooser locked while
// it runs.
TEST_F(TechniqueChooser, RunMeasuresTheChosenTechnique)
{
    WriteIni(kQuietCell);
    Start();
    Choose(u"ca");
    Edit("CA rest time")->setText("0");
    Edit("CA step 1 duration")->setText("0.2");
    Form().BitBtnRun->click();
    ASSERT_NE(Form().Document().Data().RunState, rsIdle);
    EXPECT_FALSE(Box()->isEnabled()) << "the run keeps its technique";
    for (int i = 0; i < 5000 && Form().Document().Data().RunState != rsIdle; ++i)
        windows->Station->run().Tick();
    ASSERT_EQ(Form().Document().Data().RunState, rsIdle);
    EXPECT_TRUE(Box()->isEnabled());

    const DataSet &data = Form().Document().Data();
    ASSERT_EQ(data.PointCount, 21);
    for (int k = 1; k < data.PointCount; ++k) {
        EXPECT_NEAR(data.Points[std::size_t(k)].Potential, k * 0.01, 1e-9) << k;
        // 400 mV past the wave the couple's oxidation limits the current.
        EXPECT_GT(data.Points[std::size_t(k)].Current, 0) << k;
    }
}

// A file of another technique brings its technique, panel and texts; a
// cyclic voltammogram brings the sweep panel back.
TEST_F(TechniqueChooser, OpeningAFileSwitchesTheChooser)
{
    WriteIni(kQuietCell);
    Start();
    Choose(u"lsv");
    Edit("LSV end")->setText("200");
    Edit("LSV step")->setText("5");
    RunToEnd();
    const QString lsv = dir.filePath("sweep.rxd");
    ASSERT_FALSE(SavedAs(lsv).isEmpty());
    const QString cv = dir.filePath("cycle.rxd");
    Choose(u"cv");
    Form().Document().SetText(MethodField::PotMaxEdit, "100");
    Form().Document().SetText(MethodField::PotStepEdit, "5");
    RunToEnd();
    ASSERT_FALSE(SavedAs(cv).isEmpty());

    ASSERT_TRUE(windows->Commands->OpenFile(lsv));
    EXPECT_EQ(Box()->currentData().toString(), "lsv");
    EXPECT_FALSE(Panel("lsv")->isHidden());
    EXPECT_FALSE(SweepPanelShown());
    EXPECT_EQ(Edit("LSV end")->text(), "200");

    ASSERT_TRUE(windows->Commands->OpenFile(cv));
    EXPECT_EQ(Box()->currentData().toString(), "cv");
    EXPECT_TRUE(SweepPanelShown());
    EXPECT_TRUE(Panel("lsv")->isHidden());
}

} // namespace
} // namespace redox::test
