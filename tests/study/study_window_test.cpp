#include "app/app_fixture.h"
#include "instrument/ui/TDevice.h"
#include "study/study_sweeps.h"
#include "study/ui/StudyMenu.h"
#include "study/ui/StudyPlot.h"
#include "study/ui/StudyWindow.h"
#include "study/StudyFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace redox
{
namespace
{

class StudyWindowTest : public test::AppFixture
{
  protected:
    // Two runs of a quasi-reversible couple and a file that is no measurement.
    void MakeFiles()
    {
        const electrochem::RedoxParameters p = test::BareCouple(0.01);
        slow = test::SaveSweep(dir.path(), QStringLiteral("slow.rxd"), p, 0.02);
        fast = test::SaveSweep(dir.path(), QStringLiteral("fast.rxd"), p, 0.1);
        ASSERT_FALSE(slow.isEmpty() || fast.isEmpty());
        notes = dir.filePath(QStringLiteral("notes.txt"));
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no measurement\r\n");
    }
    StudyWindow &OpenFromMenu()
    {
        for (QAction *action : Form().Options1->actions())
            if (action->objectName() == QLatin1String("Scanratestudy1"))
                action->trigger();
        StudyWindow *window = windows->Commands->Feature<StudyMenu>()->Window;
        EXPECT_TRUE(window) << "Options, Scan-rate study opens the window";
        return *window;
    }
    QString slow, fast, notes;
};

TEST_F(StudyWindowTest, LastInTheOptionsMenuAndStartsFromTheSimulatedCell)
{
    // The simulator with a two-electron couple at 35 C.
    WriteIni("[Setup]\r\nLPT port=3\r\n[Simulator]\r\nCell=Redox\r\nElectrons=2\r\n"
             "Area=0.5\r\nC red=0.5\r\nC ox=3\r\nTemperature=35\r\n");
    TSDIAppForm &f = Start();
    ASSERT_TRUE(windows->Window<TDevice>());
    const QList<QAction *> options = f.Options1->actions();
    ASSERT_FALSE(options.isEmpty());
    // Last but the model fit, which closes the menu.
    ASSERT_GE(options.size(), 2);
    const QAction *study = options[options.size() - 2];
    EXPECT_EQ(study->objectName(), QStringLiteral("Scanratestudy1"));
    EXPECT_EQ(study->text(), QStringLiteral("Scan-rate &study..."));
    EXPECT_EQ(options.last()->objectName(), QStringLiteral("Fitcellmodel1"));

    StudyWindow &w = OpenFromMenu();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Scan-rate study"));
    EXPECT_EQ(w.ElectronsEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(w.AreaEdit->text(), QStringLiteral("0.5"));
    EXPECT_EQ(w.ConcentrationEdit->text(), QStringLiteral("3")); // the larger of the two
    EXPECT_NEAR(w.Constants().temperature, 308.15, 1e-9);
    EXPECT_TRUE(w.ResultsText->toPlainText().contains(
        QRegularExpression(QStringLiteral("\nTemperature / K +308.15\n"))));
}

TEST_F(StudyWindowTest, ConstantsTypedAreKeptWithoutTheSimulatedRedoxCell)
{
    WriteIni("[Setup]\r\nLPT port=3\r\n[Simulator]\r\nCell=Resistor\r\nElectrons=2\r\n");
    Start();
    StudyWindow &w = OpenFromMenu();
    EXPECT_EQ(w.ElectronsEdit->text(), QStringLiteral("1"));
    w.ElectronsEdit->setText(QStringLiteral("3"));
    w.close();
    EXPECT_EQ(OpenFromMenu().ElectronsEdit->text(), QStringLiteral("3"));
}

// A constant that is not wholly a number is refused, never cut to the
// number it begins with ("4,5" read as 4 was 27 % off); one in the wrong
// unit is computed and warned of.
TEST_F(StudyWindowTest, AMalformedConstantIsRefusedAndAnImplausibleOneWarnedOf)
{
    MakeFiles();
    Start();
    StudyWindow &w = OpenFromMenu();
    prompter.fileLists.push_back({slow, fast});
    w.AddFilesButton->click();
    ASSERT_EQ(w.Table->rowCount(), 2);
    ASSERT_FALSE(w.Note->text().contains(QStringLiteral("Warning")))
        << w.Note->text().toStdString();
    const struct {
        const char *typed;
        const char *note;
    } cases[] = {
        {"4,5", "Not computed: Concentration: '4,5' is not a positive number."},
        {"4 mM", "Not computed: Concentration: '4 mM' is not a positive number."},
        {"0.001", "Warning: a concentration of 0.001 mM looks like one in mol/L"},
        {"0.001", "Warning: D = "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        w.ConcentrationEdit->setText(QLatin1String(c.typed));
        EXPECT_TRUE(w.Note->text().contains(QLatin1String(c.note))) << w.Note->text().toStdString();
    }
    w.ConcentrationEdit->setText(QStringLiteral("4,5"));
    EXPECT_TRUE(w.ResultsText->toPlainText().startsWith(QStringLiteral("Not computed")));
    EXPECT_TRUE(prompter.messages.empty());
}

// Peaks that do not grow as Randles-Sevcik has them are warned of under the
// plot, as --study warns of them: peaks as high at every speed miss the
// origin, peaks that fall as the speed grows leave D's error larger than D.
TEST_F(StudyWindowTest, PeaksThatDoNotFollowRandlesSevcikAreWarnedOf)
{
    const struct {
        const char *what;
        double (*bulkAt)(double speed); // mol/cm3 of the reduced form
        const char *note;
    } cases[] = {
        {"as high at every speed", [](double v) { return 1e-6 * std::sqrt(0.02 / v); },
         "Warning: the line of ip against √v misses the origin by"},
        {"falling with the speed", [](double v) { return 1e-6 * 0.02 / v; },
         "Warning: the error of D ("},
    };
    Start();
    StudyWindow &w = OpenFromMenu();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList files;
        for (const double speed : {0.02, 0.1}) {
            electrochem::RedoxParameters p = test::BareCouple(0.01);
            p.concentrationRed = c.bulkAt(speed);
            files << test::SaveSweep(dir.path(),
                                     QStringLiteral("%1_%2.rxd").arg(&c - cases).arg(speed * 1000),
                                     p, speed);
        }
        w.ClearButton->click();
        prompter.fileLists.push_back(files);
        w.AddFilesButton->click();
        ASSERT_EQ(w.Table->rowCount(), 2);
        EXPECT_TRUE(w.Note->text().contains(QString::fromUtf8(c.note)))
            << w.Note->text().toStdString();
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(StudyWindowTest, AddFilesFillsTableAndPlotAndCopyGivesTheText)
{
    MakeFiles();
    Start();
    StudyWindow &w = OpenFromMenu();
    EXPECT_EQ(w.Table->rowCount(), 0);
    // Fast before slow, and a file that is no data file: the two measurements
    // are read, slowest first, and the other is named in one message.
    prompter.fileLists.push_back({fast, notes, slow});
    w.AddFilesButton->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(notes));
    EXPECT_FALSE(prompter.messages[0].text.contains(slow));
    ASSERT_EQ(w.Table->rowCount(), 2);
    EXPECT_EQ(w.Table->item(0, 0)->text(), QStringLiteral("slow.rxd"));
    EXPECT_EQ(w.Table->item(1, 0)->text(), QStringLiteral("fast.rxd"));
    EXPECT_EQ(w.Table->horizontalHeaderItem(5)->text(), QStringLiteral("ipc / µA"));
    for (int column = 0; column < w.Table->columnCount(); ++column)
        EXPECT_FALSE(w.Table->item(0, column)->text().isEmpty()) << column;

    // Both lines on the plot, each through its two points.
    ASSERT_TRUE(w.Plot->Anodic().line && w.Plot->Cathodic().line);
    EXPECT_EQ(w.Plot->Anodic().points.size(), 2u);
    EXPECT_EQ(w.Plot->Cathodic().points.size(), 2u);
    const QPointF top = w.Plot->Anodic().points[1];
    EXPECT_NEAR(w.Plot->Anodic().line->at(top.x()), top.y(), 1e-9);
    QImage image(w.Plot->size(), QImage::Format_RGB32);
    w.Plot->render(&image);
    bool red = false, blue = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            red = red || image.pixelColor(x, y) == StudyPlot::AnodicColor;
            blue = blue || image.pixelColor(x, y) == StudyPlot::CathodicColor;
        }
    EXPECT_TRUE(red && blue);

    // The constants are read again as they are typed.
    const double d1 = w.Results().diffusion;
    w.AreaEdit->setText(QStringLiteral("0.1414"));
    EXPECT_NEAR(w.Results().diffusion / d1, 0.25, 1e-9);

    w.CopyButton->click();
    EXPECT_EQ(QApplication::clipboard()->text(), w.Text());
    EXPECT_TRUE(w.Text().startsWith(QStringLiteral("File\tv / mV/s\t")));
    EXPECT_TRUE(w.Text().contains(QStringLiteral("\r\nArea / cm²\t0.1414\r\n")));

    // Adding a file already there reads it again rather than adding a row.
    w.AddFiles({slow});
    EXPECT_EQ(w.Table->rowCount(), 2);
    w.ClearButton->click();
    EXPECT_EQ(w.Table->rowCount(), 0);
}

// A peak read from late points is red in the table, named under the
// results, and left out until the box asks for it.
TEST_F(StudyWindowTest, APeakOnFlaggedPointsIsRedNamedAndLeftOutByDefault)
{
    MakeFiles();
    const electrochem::RedoxParameters p = test::BareCouple(0.01);
    const std::vector<DataPoint> points = test::SimulatedSweep(p, 0.05);
    const auto top = std::max_element(points.begin(), points.end(),
                                      [](auto &a, auto &b) { return a.Current < b.Current; });
    const auto at = int(top - points.begin());
    const QString late = test::SaveSweep(dir.path(), QStringLiteral("late.rxd"), p, 0.05, 0.002,
                                         {QStringLiteral("Late=%1-%2").arg(at - 1).arg(at + 1)});
    ASSERT_FALSE(late.isEmpty());
    Start();
    windows->Commands->Feature<StudyMenu>()->Open({slow, late, fast});
    StudyWindow &w = *windows->Commands->Feature<StudyMenu>()->Window;
    ASSERT_EQ(w.Table->rowCount(), 3);
    ASSERT_EQ(w.Table->item(1, 0)->text(), QStringLiteral("late.rxd"));
    EXPECT_EQ(w.Table->item(1, 3)->foreground().color(), QColor(Qt::red)); // Epa
    EXPECT_EQ(w.Table->item(1, 6)->foreground().color(), QColor(Qt::red)); // ipa
    EXPECT_NE(w.Table->item(1, 2)->foreground().color(), QColor(Qt::red)); // Epc
    EXPECT_NE(w.Table->item(0, 3)->foreground().color(), QColor(Qt::red));
    const QString said = QStringLiteral("late.rxd: Epa read from flagged points: left out");
    EXPECT_TRUE(w.Note->text().contains(said)) << w.Note->text().toStdString();
    EXPECT_TRUE(w.Text().contains(QStringLiteral("\r\nNote\tlate.rxd\tEpa read from flagged "
                                                 "points: left out\r\n")));
    EXPECT_FALSE(w.UseFlaggedBox->isChecked());
    ASSERT_TRUE(w.Results().anodic);
    EXPECT_EQ(w.Results().anodic->count, 2);
    EXPECT_EQ(w.Plot->Anodic().points.size(), 2u);

    w.UseFlaggedBox->setChecked(true);
    EXPECT_EQ(w.Results().anodic->count, 3);
    EXPECT_EQ(w.Plot->Anodic().points.size(), 3u);
    EXPECT_TRUE(w.Note->text().contains(QStringLiteral("late.rxd: Epa read from flagged points")));
    EXPECT_FALSE(w.Note->text().contains(said));
}

TEST_F(StudyWindowTest, OpensOnTheFilesItIsGiven)
{
    MakeFiles();
    Start();
    windows->Commands->Feature<StudyMenu>()->Open({slow, fast});
    StudyWindow *w = windows->Commands->Feature<StudyMenu>()->Window;
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->Table->rowCount(), 2);
    // A new list replaces the study's files.
    windows->Commands->Feature<StudyMenu>()->Open({fast});
    EXPECT_EQ(w->Table->rowCount(), 1);
    EXPECT_TRUE(prompter.messages.empty());
}

// The window offers what the command line does: the cycle read, the peaks
// D comes from and a D known beforehand. A known D that is not wholly a
// number is refused, never cut; a cycle the files do not hold is named, and
// the files come back with a cycle they hold.
TEST_F(StudyWindowTest, TheCycleTheDirectionAndAKnownDAreChosenInTheWindow)
{
    const electrochem::RedoxParameters p = test::BareCouple(0.01);
    QStringList files;
    for (const double speed : {0.02, 0.1})
        files << test::SaveRun(dir.path(), QStringLiteral("two-%1.rxd").arg(speed), p,
                               test::RunPotentials(-0.1, 0.9, -0.1, 2), speed);
    Start();
    StudyWindow &w = OpenFromMenu();
    prompter.fileLists.push_back(files);
    w.AddFilesButton->click();
    ASSERT_EQ(w.Rows().size(), 2u);
    EXPECT_TRUE(w.Results().anodicForward);
    EXPECT_FALSE(w.Results().directionChosen);

    w.CycleBox->setValue(2);
    ASSERT_EQ(w.Rows().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        QString error;
        const std::optional<StudyRow> second = ReadStudyFile(files[qsizetype(i)], &error, 2);
        ASSERT_TRUE(second && second->Peaks.anodic && w.Rows()[i].Peaks.anodic);
        EXPECT_GT(w.Rows()[i].Peaks.first, 0);
        EXPECT_EQ(w.Rows()[i].Peaks.anodic->current, second->Peaks.anodic->current);
    }
    EXPECT_TRUE(w.Note->text().startsWith(QStringLiteral("Cycle 2 of each file")));

    w.DirectionBox->setCurrentIndex(2);
    EXPECT_FALSE(w.Results().anodicForward);
    EXPECT_TRUE(w.Results().directionChosen);
    EXPECT_EQ(w.Results().diffusion, w.Results().diffusionCathodic);
    EXPECT_TRUE(w.ResultsText->toPlainText().contains(QStringLiteral("from the cathodic (chosen)")));

    const struct {
        const char *typed;
        const char *note; // empty: computed with the D given
    } known[] = {
        {"1e-5 cm2/s", "Not computed: Known D: '1e-5 cm2/s' is not a positive number."},
        {"1,5e-5", "Not computed: Known D: '1,5e-5' is not a positive number."},
        {"-1e-5", "Not computed: Known D: '-1e-5' is not a positive number."},
        {"1e-5", ""},
    };
    for (const auto &c : known) {
        SCOPED_TRACE(c.typed);
        w.KnownDiffusionEdit->setText(QLatin1String(c.typed));
        if (*c.note)
            EXPECT_TRUE(w.Note->text().contains(QLatin1String(c.note)))
                << w.Note->text().toStdString();
        else
            EXPECT_TRUE(w.Results().knownDiffusion && w.ResultsText->toPlainText().contains(
                                                          QStringLiteral("with the D given")));
    }
    w.KnownDiffusionEdit->clear();
    EXPECT_FALSE(w.Results().knownDiffusion);

    ASSERT_TRUE(prompter.messages.empty());
    w.CycleBox->setValue(3);
    ASSERT_EQ(prompter.messages.size(), 1u);
    for (const QString &file : files)
        EXPECT_TRUE(prompter.messages[0].text.contains(
            QStringLiteral("%1: the file holds 2 cycle(s), not cycle 3").arg(file)))
            << prompter.messages[0].text.toStdString();
    EXPECT_TRUE(w.Rows().empty());
    w.CycleBox->setValue(1);
    EXPECT_EQ(w.Rows().size(), 2u);
}

} // namespace
} // namespace redox

namespace redox
{
namespace
{

// Where each column of an aligned line starts: after two spaces or more.
std::vector<qsizetype> ColumnStarts(const QString &line)
{
    std::vector<qsizetype> starts;
    if (!line.isEmpty() && line[0] != u' ')
        starts.push_back(0);
    for (qsizetype i = 2; i < line.size(); ++i)
        if (line[i] != u' ' && line[i - 1] == u' ' && line[i - 2] == u' ')
            starts.push_back(i);
    return starts;
}

// The two-column "Slope" header pushed "±" over the intercept, the tabs
// left the columns wherever the text ran, and the last were cut off behind
// the scroll bar: the lines' numbers now stand under their line's name.
TEST_F(StudyWindowTest, TheResultsStandInColumnsUnderTheirHeadings)
{
    MakeFiles();
    Start();
    StudyWindow &w = OpenFromMenu();
    prompter.fileLists.push_back({slow, fast});
    w.AddFilesButton->click();
    ASSERT_EQ(w.Table->rowCount(), 2);
    const QFontMetrics pitch(w.ResultsText->font());
    EXPECT_EQ(pitch.horizontalAdvance(QStringLiteral("iiii")),
              pitch.horizontalAdvance(QStringLiteral("MMMM")))
        << QFontInfo(w.ResultsText->font()).family().toStdString();

    const QStringList lines = w.ResultsText->toPlainText().split(u'\n');
    ASSERT_GE(lines.size(), 5);
    const std::vector<qsizetype> heads = ColumnStarts(lines[0]);
    ASSERT_EQ(heads.size(), 2u) << "the names' column is blank in the heading";
    EXPECT_TRUE(lines[0].mid(heads[0]).startsWith(QStringLiteral("ipa vs √v")));
    EXPECT_TRUE(lines[0].mid(heads[1]).startsWith(QStringLiteral("ipc vs √v")));
    const char *names[] = {"Slope / µA (V/s)^-1/2", "Intercept / µA", "Slope through 0",
                           "D / cm²/s"};
    for (int i = 0; i < 4; ++i) {
        const QString &line = lines[i + 1];
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(names[i])));
        // Each value starts where its heading starts, the error after "±"
        // stays with its value.
        for (qsizetype head : heads) {
            ASSERT_GT(line.size(), head);
            EXPECT_NE(line[head], u' ');
            EXPECT_EQ(line[head - 1], u' ');
            EXPECT_EQ(line[head - 2], u' ');
        }
        // With two speeds a line has no scatter to give an error; where there
        // is one it stands in its value's column.
        if (line.count(u'±') == 2)
            EXPECT_LT(line.indexOf(u'±'), heads[1]);
    }
    // The lines' table is as narrow as its widest entries.
    qsizetype widest = 0;
    for (int i = 0; i < 5; ++i)
        widest = std::max(widest, lines[i].size());
    EXPECT_LT(widest, 80);
}

} // namespace
} // namespace redox
