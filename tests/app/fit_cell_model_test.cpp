#include "app_fixture.h"

#include "app/cli/SimulatedRun.h"
#include "app/ui/GraphTools.h"
#include "common/ProfileFile.h"
#include "files/DataFile.h"
#include "fit/ui/FitPlot.h"
#include "fit/ui/FitWindow.h"
#include "support/ExportWriters.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <tuple>

namespace redox::test
{
namespace
{

class FitCellModel : public AppFixture
{
  protected:
    // A short noisy sweep through the default couple's wave (E0 400 mV)
    // with rate constant `k0`, saved as `name`; the path.
    QString SaveMeasured(const char *name, const QString &k0, const QString &cycles = "1")
    {
        MainSettings settings;
        settings.Cycles = cycles;
        settings.PMin = settings.PStart = settings.PEnd = QStringLiteral("200");
        settings.PMax = QStringLiteral("600");
        settings.PotentialStep = QStringLiteral("2");
        settings.SweepSpeed = QStringLiteral("200");
        sim::SimulatorSettings cell;
        cell.redox.rateConstant = k0;
        cell.boardErrors = QStringLiteral("0");
        QString error;
        const auto measured =
            cli::SimulateSweep(settings, {}, cell, 0, ConfigDir(), QStringLiteral("now"), &error);
        EXPECT_TRUE(measured) << error.toStdString();
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(SaveDataFile(path, measured->Text(), &error));
        return path;
    }

    // That sweep with k0 0.01 cm/s, opened in the main window, and the fit
    // window opened on it.
    fit::FitWindow &OpenFitWindow()
    {
        const QString path = SaveMeasured("measured.rxd", QStringLiteral("0.01"));
        TSDIAppForm &form = Start();
        EXPECT_TRUE(windows->Commands->OpenFile(path));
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

    // The formal potential freed from 440 mV and fitted to the end.
    static void FitFormalPotential(fit::FitWindow &w)
    {
        FreeOnly(w, fit::FitParameter::FormalPotential, QStringLiteral("440"));
        w.FitButton->click();
        ASSERT_TRUE(WaitFor([&] { return !w.Running(); }, 60000));
        ASSERT_TRUE(w.StatusLabel->text().startsWith(QStringLiteral("Converged")))
            << w.StatusLabel->text().toStdString();
    }

    // The simulated cell's formal potential as the settings file gets it.
    QString CellFormalPotential()
    {
        ProfileFile file(dir.filePath("written.ini"));
        windows->Commands->WriteSettings(file);
        return file.ReadString(QStringLiteral("Simulator"), QStringLiteral("Formal potential"), {});
    }

    // Nothing of a fit is left: no result, no curve, nothing to copy, and a
    // copy asked for all the same leaves the cell as it was (400 mV).
    void ExpectNoResults(fit::FitWindow &w)
    {
        EXPECT_TRUE(w.ResultText->toPlainText().isEmpty())
            << w.ResultText->toPlainText().toStdString();
        EXPECT_FALSE(w.CopyToCellButton->isEnabled());
        EXPECT_TRUE(windows->Commands->graphTools().Overlays().empty());
        w.CopyToCellButtonClick();
        EXPECT_EQ(CellFormalPotential(), QStringLiteral("400"));
    }
};

// A fitted D that no solute in a liquid has is shown with a warning; with
// "D red = D ox" the simulated cell's own D red (2.4e-5) does not hold the
// fit back.
TEST_F(FitCellModel, WarnsOfADiffusionCoefficientNoLiquidHas)
{
    MainSettings settings;
    settings.PMin = settings.PStart = settings.PEnd = QStringLiteral("200");
    settings.PMax = QStringLiteral("600");
    settings.PotentialStep = QStringLiteral("2");
    settings.SweepSpeed = QStringLiteral("200");
    sim::SimulatorSettings cell;
    cell.redox.rateConstant = QStringLiteral("0.01");
    cell.redox.diffusionOx = cell.redox.diffusionRed = QStringLiteral("2e-4");
    cell.boardErrors = QStringLiteral("0");
    QString error;
    const auto measured =
        cli::SimulateSweep(settings, {}, cell, 0, ConfigDir(), QStringLiteral("now"), &error);
    ASSERT_TRUE(measured) << error.toStdString();
    const QString path = dir.filePath(QStringLiteral("fast.rxd"));
    ASSERT_TRUE(SaveDataFile(path, measured->Text(), &error));
    TSDIAppForm &form = Start();
    ASSERT_TRUE(windows->Commands->OpenFile(path));
    form.findChild<QAction *>(QStringLiteral("Fitcellmodel1"))->trigger();
    auto *w = form.findChild<fit::FitWindow *>();
    ASSERT_TRUE(w);
    FreeOnly(*w, fit::FitParameter::DiffusionOx, QStringLiteral("1e-4"));
    w->FreeBoxes[int(fit::FitParameter::FormalPotential)]->setChecked(true);
    w->FreeBoxes[int(fit::FitParameter::RateConstant)]->setChecked(true);
    w->StartEdits[int(fit::FitParameter::RateConstant)]->setText(QStringLiteral("0.01"));
    w->SameDiffusionBox->setChecked(true);
    w->FitButton->click();
    ASSERT_TRUE(WaitFor([&] { return !w->Running(); }, 60000));
    ASSERT_TRUE(w->StatusLabel->text().startsWith(QStringLiteral("Converged")))
        << w->StatusLabel->text().toStdString();
    const QString shown = w->ResultText->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("D ox = 2.00"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\nWarning: D = 2.00e-04 cm²/s lies outside 1e-07 "
                                              "to 0.0001 cm²/s")))
        << shown.toStdString();
    EXPECT_TRUE(prompter.messages.empty());
}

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
    const auto &overlays = windows->Commands->graphTools().Overlays().items();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].Name, QStringLiteral("Fitted cell model"));

    w.CopyToCellButton->click();
    ProfileFile file(dir.filePath("written.ini"));
    windows->Commands->WriteSettings(file);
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
    EXPECT_TRUE(windows->Commands->graphTools().Overlays().empty());
    EXPECT_FALSE(w.CopyToCellButton->isEnabled());
    EXPECT_TRUE(w.FitButton->isEnabled());
}

// Results belong to the file and the fit that made them. Fit file A, then
// replace what is on screen: the results, the curve and the copy all go.
TEST_F(FitCellModel, ReplacingTheMeasurementClearsTheResultsAndTheCurve)
{
    const QString other = SaveMeasured("other.rxd", QStringLiteral("0.001"));
    fit::FitWindow &w = OpenFitWindow();
    TSDIAppForm &form = Form();
    const std::pair<const char *, std::function<void()>> replacements[] = {
        {"Open of another file", [&] { ASSERT_TRUE(windows->Commands->OpenFile(other)); }},
        {"a new run",
         [&] {
             form.BitBtnRun->click();
             ASSERT_TRUE(windows->Station->run().Running());
             windows->Station->run().Stop();
         }},
        {"File, New",
         [&] {
             if (!form.Document().Data().DataSaved)
                 prompter.answers.push_back(Prompter::No);
             FormChild<QAction>(form, "FileNew1")->trigger();
         }},
    };
    for (const auto &[what, replace] : replacements) {
        SCOPED_TRACE(what);
        if (!form.Document().Data().DataSaved)
            prompter.answers.push_back(Prompter::No);
        ASSERT_TRUE(windows->Commands->OpenFile(dir.filePath("measured.rxd")));
        FitFormalPotential(w);
        ASSERT_FALSE(w.ResultText->toPlainText().isEmpty());
        ASSERT_TRUE(w.CopyToCellButton->isEnabled());
        ASSERT_EQ(windows->Commands->graphTools().Overlays().items().size(), 1u);
        replace();
        EXPECT_EQ(w.StatusLabel->text(),
                  QStringLiteral("The measurement was replaced: fit it for results."));
        // Reopened from the menu, the window still shows none.
        form.findChild<QAction *>(QStringLiteral("Fitcellmodel1"))->trigger();
        ExpectNoResults(w);
    }
}

// A fit that is cancelled or cannot run leaves no results of the one before.
TEST_F(FitCellModel, ACancelledOrFailedFitLeavesNoEarlierResults)
{
    fit::FitWindow &w = OpenFitWindow();
    const struct {
        const char *what;
        fit::FitParameter free;
        const char *start;
        bool cancel;
        const char *status;
    } cases[] = {
        {"cancelled", fit::FitParameter::RateConstant, "0.5", true, "Fit cancelled."},
        {"refused", fit::FitParameter::Resistance, "0", false,
         "Not fitted: Uncompensated resistance: the start value must be greater than 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FitFormalPotential(w);
        ASSERT_TRUE(w.CopyToCellButton->isEnabled());
        FreeOnly(w, c.free, QString::fromLatin1(c.start));
        w.FitButton->click();
        if (c.cancel)
            w.CancelButton->click();
        ASSERT_TRUE(WaitFor([&] { return !w.Running(); }, 60000));
        EXPECT_TRUE(w.StatusLabel->text().startsWith(QLatin1String(c.status)))
            << w.StatusLabel->text().toStdString();
        ExpectNoResults(w);
    }
}

// The window fits the cycle and the potentials chosen, as --cycle and
// --range do: the fitted curve starts where cycle 2 starts and the formal
// potential comes out as the cell's.
TEST_F(FitCellModel, FitsTheCycleAndThePotentialsChosen)
{
    const QString path = SaveMeasured("two.rxd", QStringLiteral("0.01"), QStringLiteral("2"));
    TSDIAppForm &form = Start();
    ASSERT_TRUE(windows->Commands->OpenFile(path));
    form.findChild<QAction *>(QStringLiteral("Fitcellmodel1"))->trigger();
    auto *w = form.findChild<fit::FitWindow *>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CycleBox->text(), QStringLiteral("All"));
    EXPECT_FALSE(w->EndOfStepBox->isChecked()); // this program's file: averaged
    FreeOnly(*w, fit::FitParameter::FormalPotential, QStringLiteral("440"));
    w->FreeBoxes[int(fit::FitParameter::RateConstant)]->setChecked(true);
    w->StartEdits[int(fit::FitParameter::RateConstant)]->setText(QStringLiteral("0.02"));
    w->CycleBox->setValue(2);
    w->RangeLowEdit->setText(QStringLiteral("250"));
    w->RangeHighEdit->setText(QStringLiteral("550"));
    w->FitButton->click();
    ASSERT_TRUE(WaitFor([&] { return !w->Running(); }, 60000));
    ASSERT_TRUE(w->StatusLabel->text().startsWith(QStringLiteral("Converged")))
        << w->StatusLabel->text().toStdString();
    const QString shown = w->ResultText->toPlainText();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Formal potential = "))) << shown.toStdString();
    EXPECT_NEAR(shown.section(u' ', 3, 3).toDouble(), 400, 1) << shown.toStdString();
    const auto &overlays = windows->Commands->graphTools().Overlays().items();
    ASSERT_EQ(overlays.size(), 1u);
    const DataSet &data = form.Document().Data();
    ASSERT_FALSE(data.PointCycles.empty());
    std::size_t second = 0;
    while (second < data.PointCycles.size() && data.PointCycles[second] == data.PointCycles[0])
        ++second;
    ASSERT_LT(second, data.PointCycles.size());
    EXPECT_EQ(overlays[0].Points.size(), std::size_t(data.PointCount) - second);
    // The window's plot has a residual for every point fitted, and none for
    // a point outside the cycle or the potentials.
    std::size_t fitted = 0;
    for (std::size_t k = second; k < std::size_t(data.PointCount); ++k)
        fitted += data.Points[k].Potential >= 0.25 && data.Points[k].Potential <= 0.55;
    EXPECT_EQ(w->Plot->Residuals().size(), fitted);
    EXPECT_EQ(w->Plot->Measured().size(), fitted);
    for (const DataPoint &r : w->Plot->Residuals()) {
        EXPECT_GE(r.Potential, 0.25);
        EXPECT_LE(r.Potential, 0.55);
    }
}

// An export that says its instrument sampled at the end of each step
// carries that into the measurement: the fit window presets it, the
// operator may still change it, and the next measurement opened sets it
// again from its own file.
TEST_F(FitCellModel, TheSamplingOfTheFileIsPresetAndStillChangeable)
{
    const QString rxd = SaveMeasured("measured.rxd", QStringLiteral("0.01"));
    std::vector<Sample> samples;
    for (int k = 0; k <= 200; ++k) {
        const double e = 0.2 + 0.004 * (k <= 100 ? k : 200 - k);
        samples.push_back({e, 1e-6 * std::exp(-std::pow((e - 0.4) / 0.05, 2)), 0.02 * k, 1});
    }
    const QString exported = dir.filePath(QStringLiteral("export.txt"));
    {
        QFile f(exported);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QuotedTab(samples));
    }
    TSDIAppForm &form = Start();
    ASSERT_TRUE(windows->Commands->OpenFile(exported));
    EXPECT_TRUE(form.Document().Data().SampledAtStepEnd);
    ASSERT_EQ(form.Document().Data().PointTimes.size(), samples.size());
    EXPECT_NEAR(form.Document().Data().PointTimes.back(), samples.back().time, 1e-6);
    form.findChild<QAction *>(QStringLiteral("Fitcellmodel1"))->trigger();
    auto *w = form.findChild<fit::FitWindow *>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->EndOfStepBox->isChecked());
    w->EndOfStepBox->setChecked(false);
    EXPECT_FALSE(w->EndOfStepBox->isChecked());

    prompter.answers.push_back(Prompter::No); // not saved: leave it
    ASSERT_TRUE(windows->Commands->OpenFile(rxd));
    EXPECT_FALSE(form.Document().Data().SampledAtStepEnd);
    EXPECT_TRUE(form.Document().Data().PointTimes.empty());
    EXPECT_FALSE(w->EndOfStepBox->isChecked());
    ASSERT_TRUE(windows->Commands->OpenFile(exported));
    EXPECT_TRUE(w->EndOfStepBox->isChecked());
}

// The window on its own, over a measurement the test makes up.
class FitWindowAlone : public ::testing::Test
{
  protected:
    FitWindowAlone()
    {
        source.sweep.MeasPeriod = 0.01;
        source.currentUnitFactor = 1e-6;
        source.currentUnit = QStringLiteral("uA");
        // A resistor's straight line from 200 to 600 mV and back.
        for (int k = 0; k <= 400; ++k) {
            const double e = 0.2 + 1e-3 * (k <= 200 ? 2 * k : 2 * (400 - k));
            source.points.push_back({e, e / 1e4});
        }
        host.source = [this] { return source; };
    }
    fit::FitSource source;
    fit::FitHost host;
};

TEST_F(FitWindowAlone, RefusesADataSetWithoutAPeakAndCellValuesNoCellHas)
{
    fit::FitWindow w(host);
    w.Refresh();
    w.FitButton->click();
    ASSERT_TRUE(WaitFor([&] { return !w.Running(); }, 60000));
    EXPECT_TRUE(w.StatusLabel->text().startsWith(QStringLiteral("Not fitted: the measurement "
                                                                "shows no peak")))
        << w.StatusLabel->text().toStdString();
    EXPECT_TRUE(w.ResultText->toPlainText().isEmpty());
    EXPECT_FALSE(w.CopyToCellButton->isEnabled());

    for (const auto &[field, text, named] :
         {std::tuple{&electrochem::RedoxSettings::area, "0", "Area = 0"},
          std::tuple{&electrochem::RedoxSettings::temperature, "-300", "Temperature = -300"}}) {
        SCOPED_TRACE(named);
        source.cell = electrochem::RedoxSettings{};
        source.cell.*field = QLatin1String(text);
        w.FitButton->click();
        EXPECT_FALSE(w.Running());
        EXPECT_TRUE(w.StatusLabel->text().contains(QLatin1String(named)))
            << w.StatusLabel->text().toStdString();
    }
}

// A cycle the measurement does not hold and potentials that are no numbers
// of mV are refused before any fit, named in the status.
TEST_F(FitWindowAlone, RefusesACycleOrPotentialsThatCannotBeFitted)
{
    fit::FitWindow w(host);
    w.Refresh();
    const struct {
        int cycle;
        const char *low, *high;
        const char *status;
    } cases[] = {
        {3, "", "", "the measurement has no cycle 3 (it holds 1)"},
        {1, "250 mV", "", "Potentials: \"250 mV\" is not a number of mV."},
        {0, "", "550,5", "Potentials: \"550,5\" is not a number of mV."},
        {0, "550", "250", "Potentials: the first bound must lie below the second."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        w.CycleBox->setValue(c.cycle);
        w.RangeLowEdit->setText(QLatin1String(c.low));
        w.RangeHighEdit->setText(QLatin1String(c.high));
        w.FitButton->click();
        EXPECT_FALSE(w.Running());
        EXPECT_TRUE(w.StatusLabel->text().contains(QLatin1String(c.status)))
            << w.StatusLabel->text().toStdString();
    }
}

} // namespace
} // namespace redox::test
