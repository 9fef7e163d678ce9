#include "app_fixture.h"

#include "app/cli/SimulatedRun.h"
#include "app/ui/GraphTools.h"
#include "common/ProfileFile.h"
#include "files/DataFile.h"
#include "fit/ui/FitWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace redox::test
{
namespace
{

class FitCellModel : public AppFixture
{
  protected:
    // A short noisy sweep through the default couple's wave (E0 400 mV),
    // opened in the main window.
    fit::FitWindow &OpenFitWindow()
    {
        MainSettings settings;
        settings.PMin = settings.PStart = settings.PEnd = QStringLiteral("200");
        settings.PMax = QStringLiteral("600");
        settings.PotentialStep = QStringLiteral("2");
        settings.SweepSpeed = QStringLiteral("200");
        sim::SimulatorSettings cell;
        cell.redox.rateConstant = QStringLiteral("0.01");
        cell.boardErrors = QStringLiteral("0");
        QString error;
        const auto measured =
            cli::SimulateSweep(settings, {}, cell, 0, ConfigDir(), QStringLiteral("now"), &error);
        EXPECT_TRUE(measured) << error.toStdString();
        const QString path = dir.filePath("measured.rxd");
        EXPECT_TRUE(SaveDataFile(path, measured->Text(), &error));
        TSDIAppForm &form = Start();
        EXPECT_TRUE(windows->Bench->OpenFile(path));
        auto *entry = form.findChild<QAction *>(QStringLiteral("Fitcellmodel1"));
        EXPECT_TRUE(entry);
        EXPECT_EQ(form.Options1->actions().last(), entry);
        entry->trigger();
        auto *window = form.findChild<fit::FitWindow *>();
        EXPECT_TRUE(window);
        return *window;
    }

    static void FreeOnly(fit::FitWindow &w, fit::FitParameter p, const QString &start)
    {
        for (QCheckBox *box : w.FreeBoxes)
            box->setChecked(false);
        w.FreeBoxes[int(p)]->setChecked(true);
        w.StartEdits[int(p)]->setText(start);
    }
};

TEST_F(FitCellModel, FitsInTheBackgroundDrawsTheCurveAndCopiesIntoTheSimulatedCell)
{
    fit::FitWindow &w = OpenFitWindow();
    // Start values come from the simulated cell's settings.
    EXPECT_EQ(w.StartEdits[int(fit::FitParameter::FormalPotential)]->text(), QStringLiteral("400"));
    FreeOnly(w, fit::FitParameter::FormalPotential, QStringLiteral("440"));
    w.FitButton->click();
    EXPECT_FALSE(w.FitButton->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return !w.Running(); }, 60000));
    EXPECT_TRUE(w.StatusLabel->text().startsWith(QStringLiteral("Converged")))
        << w.StatusLabel->text().toStdString();
    // The window's cell has the default rate constant, 100 times the measured
    // cell's, which moves the fitted formal potential a few mV.
    const QString shown = w.ResultText->toPlainText();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Formal potential = 4"))) << shown.toStdString();
    const double fitted = shown.section(u' ', 3, 3).toDouble();
    EXPECT_NEAR(fitted, 400, 10);
    const auto &overlays = windows->Bench->graphTools().Overlays().items();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].Name, QStringLiteral("Fitted cell model"));

    w.CopyToCellButton->click();
    ProfileFile file(dir.filePath("written.ini"));
    windows->Bench->WriteSettings(file);
    const double copied =
        file.ReadString(QStringLiteral("Simulator"), QStringLiteral("Formal potential"), {})
            .toDouble();
    EXPECT_NEAR(copied, fitted, 0.01);
}

TEST_F(FitCellModel, CancelStopsTheFitAndLeavesTheGraphAlone)
{
    fit::FitWindow &w = OpenFitWindow();
    FreeOnly(w, fit::FitParameter::RateConstant, QStringLiteral("0.5"));
    w.FitButton->click();
    w.CancelButton->click();
    ASSERT_TRUE(WaitFor([&] { return !w.Running(); }, 60000));
    EXPECT_EQ(w.StatusLabel->text(), QStringLiteral("Fit cancelled."));
    EXPECT_TRUE(windows->Bench->graphTools().Overlays().empty());
    EXPECT_FALSE(w.CopyToCellButton->isEnabled());
    EXPECT_TRUE(w.FitButton->isEnabled());
}

} // namespace
} // namespace redox::test
