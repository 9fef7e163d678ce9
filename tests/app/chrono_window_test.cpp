// The chronoamperometry analysis in the window: a double step measured on
// the simulated couple, its Cottrell and Anson lines and the double-step
// ratio as the operator reads them.
#include "analysis/ui/ChronoWindow.h"
#include "analysis/ui/PeaksWindow.h"
#include "app/ui/GraphTools.h"
#include "app/ui/MainCommands.h"
#include "app/ui/PeaksCommand.h"
#include "fit/ui/FitWindow.h"
#include "app_fixture.h"

#include "measurement/Experiment.h"
#include "technique/Techniques.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>

namespace redox::test
{
namespace
{

// The default couple (D 2.4e-5 cm2/s, 1 mM, 0.0707 cm2) on ideal boards
// without a double layer, on the 100 uA range: fine enough for the reverse
// current a second after the step back; the points it clips in the first
// 40 ms lie before the fits' range and move only the charge's intercept.
const QByteArray kQuietCell = "[Setup]\r\n"
                              "Technique=ca\r\n"
                              "CA rest time=0\r\n"
                              "CA step 1 duration=1\r\n"
                              "CA step 2 duration=1\r\n"
                              "[Simulator]\r\n"
                              "Cell=Redox\r\n"
                              "Double layer=0\r\n"
                              "Board errors=0\r\n"
                              "Noise=0\r\n";

class ChronoAnalysisWindow : public AppFixture
{
  protected:
    QAction *Command() { return FormChild<QAction>(Form(), "Chronoanalysis1"); }
    ChronoWindow *Window() { return Form().findChild<ChronoWindow *>("ChronoWindow"); }
    void RunToEnd()
    {
        Form().BitBtnRun->click();
        for (int i = 0; i < 5000 && Form().Document().Data().RunState != rsIdle; ++i)
            windows->Station->run().Tick();
        ASSERT_EQ(Form().Document().Data().RunState, rsIdle);
    }
    // The numbers after "D = " in the result, in order: Cottrell's, then Anson's.
    std::vector<double> Diffusions()
    {
        std::vector<double> d;
        const QRegularExpression number(QStringLiteral("D = ([0-9.e+-]+) cm"));
        auto it = number.globalMatch(Window()->ResultText->toPlainText());
        while (it.hasNext())
            d.push_back(it.next().captured(1).toDouble());
        return d;
    }
};

TEST_F(ChronoAnalysisWindow, OnlyAChronoamperogramOffersIt)
{
    Start();
    EXPECT_FALSE(Command()->isEnabled());
    Form().Document().SetTechnique(*TechniqueByKey(u"ca"));
    EXPECT_TRUE(Command()->isEnabled());
    Form().Document().SetTechnique(*TechniqueByKey(u"lsv"));
    EXPECT_FALSE(Command()->isEnabled());
}

// D from the Cottrell and the Anson line within 2 % of the cell's; the
// double-step ratio near 1 - 1/sqrt(2), the couple's product being stable.
TEST_F(ChronoAnalysisWindow, DiffusionAndTheDoubleStepRatioOfASimulatedRun)
{
    WriteIni(kQuietCell);
    Start();
    ASSERT_EQ(Form().Document().UsedTechnique().Key(), "ca");
    RunToEnd();
    Command()->trigger();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    const QString text = Window()->ResultText->toPlainText();
    const std::vector<double> d = Diffusions();
    ASSERT_EQ(d.size(), 2u) << text.toStdString();
    EXPECT_NEAR(d[0] / 2.4e-5, 1, 0.02) << "Cottrell " << text.toStdString();
    EXPECT_NEAR(d[1] / 2.4e-5, 1, 0.02) << "Anson " << text.toStdString();
    EXPECT_TRUE(text.contains("reverse plot after step 2")) << text.toStdString();
    const QRegularExpressionMatch ratio =
        QRegularExpression(QStringLiteral("= ([0-9.]+) \\(0.293")).match(text);
    ASSERT_TRUE(ratio.hasMatch()) << text.toStdString();
    EXPECT_NEAR(ratio.captured(1).toDouble(), 0.293, 0.01) << text.toStdString();

    // Twice the concentration halves the slope per mole: D a quarter.
    Window()->ConcentrationEdit->setText("2");
    Window()->AnalyseButton->click();
    ASSERT_EQ(Diffusions().size(), 2u);
    EXPECT_NEAR(Diffusions()[0] / (2.4e-5 / 4), 1, 0.02);

    // A slip of the keyboard is named, and the result before it stays.
    const QString before = Window()->ResultText->toPlainText();
    Window()->AreaEdit->setText("0,07");
    Window()->AnalyseButton->click();
    EXPECT_TRUE(Window()->Note->text().contains("\"0,07\" is no number for the area"))
        << Window()->Note->text().toStdString();
    EXPECT_EQ(Window()->ResultText->toPlainText(), before);

    // A range without points says so rather than fitting nothing.
    Window()->AreaEdit->setText("0.0707");
    Window()->FromEdit->setText("5");
    Window()->ToEdit->setText("6");
    Window()->AnalyseButton->click();
    EXPECT_TRUE(Window()->ResultText->toPlainText().contains(
        "Cottrell plot: fewer than two points 5 to 6 s after step 1."))
        << Window()->ResultText->toPlainText().toStdString();
}

// The graph of a chronoamperogram runs over its time; the windows made for
// voltammograms say why they have nothing to show instead of reading its
// seconds as volts.
TEST_F(ChronoAnalysisWindow, TheGraphRunsOverTimeAndTheVoltammogramToolsRefuseClearly)
{
    WriteIni(kQuietCell);
    Start();
    RunToEnd();
    Form().XYFactors();
    Form().DrawGraph();
    EXPECT_EQ(Form().Label7->text(), "0");
    EXPECT_NEAR(Form().Label8->text().toDouble(), 2.02, 1e-9) << "two 1 s steps and the spare slots";

    GraphTools &tools = windows->Commands->graphTools();
    PeaksCommand &peaks = *windows->Commands->Feature<PeaksCommand>();
    peaks.Peaks1->trigger();
    ASSERT_NE(peaks.Window, nullptr);
    EXPECT_EQ(peaks.Window->Note->text(),
              "The measurement is by chronoamperometry, current against time: it has no peaks "
              "to read.");
    EXPECT_EQ(peaks.Window->Table->rowCount(), 0);

    const QString voltammogram =
        QDir::cleanPath(QStringLiteral(REDOX_FIXTURES "/../../files/fixtures/example.rxd"));
    QString error;
    EXPECT_FALSE(tools.AddOverlayFile(voltammogram, &error));
    EXPECT_TRUE(error.contains("cannot be drawn over it")) << error.toStdString();

    FormChild<QAction>(Form(), "Fitcellmodel1")->trigger();
    auto *fit = Form().findChild<fit::FitWindow *>();
    ASSERT_NE(fit, nullptr);
    fit->FitButton->click();
    EXPECT_EQ(fit->StatusLabel->text(),
              "The measurement is by chronoamperometry: the model is fitted to cyclic "
              "voltammograms only.");
}

} // namespace
} // namespace redox::test
