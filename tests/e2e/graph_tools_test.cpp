/*
 * Drives the whole program through its graph tools and checks what the user gets. It covers the
 * peaks window's table, peak reading between two markers, overlays of saved runs, export and copy
 * of the graph, live drawing in cycle colours, flagged and clipped points, and files resampled to
 * finer steps. Each test writes settings, starts the program, and most of them run a simulated
 * measurement to its end. It then reads the results through the fixture's helpers: the peak table
 * as rows of cells, pixel counts of one colour, and a peak potential computed directly from the
 * raw points.
 */
#include "analysis/ui/PeaksWindow.h"
#include "app/app_fixture.h"
#include "app/ui/GraphTools.h"
#include "app/ui/MainCommands.h"
#include "app/ui/PeaksCommand.h"
#include "flags/PointFlags.h"
#include "graph/CurvePalette.h"
#include "graph/ui/GraphExportDialog.h"
#include "graph/ui/GraphFrame.h"
#include "graph/ui/PlotArea.h"
#include "measurement/PointFlagStore.h"
#include "raw_peak.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cmath>

using namespace redox;
using namespace redox::test;

namespace
{

// The default couple without double layer and resistance, on ideal boards,
// measured over +-50 uA so the peaks keep room in the range.
const QByteArray kReversible = "[Setup]\r\n"
                               "C min=-50\r\nC max=50\r\nC units=uA\r\n"
                               "[Simulator]\r\n"
                               "Cell=Redox\r\n"
                               "Double layer=0\r\n"
                               "Uncompensated resistance=0\r\n"
                               "Board errors=0\r\n";

// The same couple, noise-free, three cycles.
const QByteArray kThreeCycles = "[Setup]\r\n"
                                "C min=-50\r\nC max=50\r\nC units=uA\r\nCycles=3\r\n"
                                "[Simulator]\r\n"
                                "Cell=Redox\r\n"
                                "Double layer=0\r\n"
                                "Uncompensated resistance=0\r\n"
                                "Board errors=0\r\n"
                                "Noise=0\r\n";

// Fixture helpers shared by every test below. They all act on the program started by the test
// through AppFixture's Form() and windows.
class GraphToolsInTheProgram : public AppFixture
{
  protected:
    // The peaks window's table, opened or refreshed, as rows of cells
    // without the header.
    std::vector<QStringList> PeakRows()
    {
        // The first call, or a call after the window was closed, opens the window through its menu
        // action. Later calls refresh the open window so that its table follows data changed
        // since.
        if (!Peaks().Window || !Peaks().Window->isVisible())
            Peaks().Peaks1->trigger();
        else
            Peaks().Window->Refresh();
        std::vector<QStringList> rows;
        const QStringList lines = Peaks().Window->TableText().split("\r\n", Qt::SkipEmptyParts);
        for (int i = 1; i < lines.size(); ++i)
            rows.push_back(lines[i].split('\t'));
        return rows;
    }

    redox::GraphTools &Tools() { return windows->Commands->graphTools(); }
    redox::PeaksCommand &Peaks() { return *windows->Commands->Feature<redox::PeaksCommand>(); }

    void RunToEnd()
    {
        // A run only advances on station ticks. The 2000-tick cap keeps a stuck run from hanging
        // the test, and the assert then fails instead.
        Form().BitBtnRun->click();
        for (int i = 0; i < 2000 && Form().Document().Data().RunState != rsIdle; ++i)
            windows->Station->run().Tick();
        ASSERT_EQ(Form().Document().Data().RunState, rsIdle);
        // Forces a full redraw, so that images and peak tables read the finished data rather than
        // what was drawn live.
        Form().DrawGraph();
    }

    int CountColor(const QImage &image, QColor color) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xffffff) == (color.rgb() & 0xffffff);
        return n;
    }

    // The peak potential read by hand from the raw points: the parabola
    // through those around the largest (sign +1) or smallest (-1) current.
    double RawPeak(int sign)
    {
        const DataSet &d = Form().Document().Data();
        int top = 0;
        // A strict comparison keeps the first index on ties. With sign -1 the comparison picks the
        // most negative current.
        for (int i = 1; i < d.PointCount; ++i)
            if (sign * d.Points[std::size_t(i)].Current > sign * d.Points[std::size_t(top)].Current)
                top = i;
        // Searches the whole run, from index 0 to the last point, around the chosen extreme.
        return PeakPotential(d, top, 0, d.PointCount - 1);
    }
};

} // namespace

TEST_F(GraphToolsInTheProgram, PeaksWindowReadsAReversibleCoupleAsTheoryHasIt)
{
    WriteIni(kReversible);
    Start();
    RunToEnd();
    Peaks().Peaks1->trigger();
    ASSERT_NE(Peaks().Window, nullptr);
    const QStringList lines = Peaks().Window->TableText().split("\r\n", Qt::SkipEmptyParts);
    // One header line plus exactly one row, because the run has a single cycle.
    ASSERT_EQ(lines.size(), 2) << Peaks().Window->TableText().toStdString();
    EXPECT_EQ(lines[0],
              "Cycle\tEpa / mV\tipa / uA\tEpc / mV\tipc / uA\tE1/2 / mV\tΔEp / mV\t|ipa/ipc|");
    const QStringList cells = lines[1].split('\t');
    ASSERT_EQ(cells.size(), 8);
    // Column 6 is ΔEp in mV. The raw peaks are in volts, so their difference is scaled by 1000
    // before the 2 mV tolerance is applied.
    const double separation = cells[6].toDouble();
    EXPECT_NEAR(separation, (RawPeak(+1) - RawPeak(-1)) * 1000, 2.0);
    // The columns are, in order: E1/2 within 1 mV of 400 mV, and a peak current ratio within 3 %
    // of one.
    EXPECT_NEAR(cells[5].toDouble(), 400.0, 1.0);
    EXPECT_NEAR(cells[7].toDouble(), 1.00, 0.03);
    EXPECT_EQ(Peaks().Window->Table->rowCount(), 1);
}

TEST_F(GraphToolsInTheProgram, PeakAnalysisBetweenMarkersIsExclusiveAndReadsThePeak)
{
    WriteIni(kReversible);
    TSDIAppForm &form = Start();
    RunToEnd();
    // Checking peak analysis must leave resistance analysis unchecked, because the analysis modes
    // exclude each other.
    form.Peakanalysis1->trigger();
    EXPECT_TRUE(form.Peakanalysis1->isChecked());
    EXPECT_FALSE(form.Resistanceanalysis1->isChecked());
    // Mark the rising leg at 250 mV, Ctrl-click it at 600 mV: the anodic
    // peak lies between.
    const auto pixelOf = [&](double volts) {
        const DataSet &d = form.Document().Data();
        // The search starts at index 150 and returns the first point within 0.5 mV of the asked
        // potential. If no point matches, it returns a default QPoint.
        for (int i = 150; i < d.PointCount; ++i)
            if (std::abs(d.Points[std::size_t(i)].Potential - volts) < 0.0005)
                return ToPixel(form.Graph, form.PaintBox2->Image().height(), volts,
                               d.Points[std::size_t(i)].Current);
        return QPoint();
    };
    PlotArea *plot = form.PaintBox2;
    // A plain click sets the first marker and a Ctrl-click sets the second. Emitting the plot's
    // signals directly stands in for real mouse events.
    emit plot->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, pixelOf(0.25));
    emit plot->MouseUp(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, pixelOf(0.25));
    emit plot->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, pixelOf(0.6));
    emit plot->MouseUp(Qt::LeftButton, Qt::NoButton, Qt::ControlModifier, pixelOf(0.6));
    const QString text = form.Panel4->text();
    ASSERT_TRUE(text.startsWith(" Peak: E ")) << text.toStdString();
    // The line through the markers rises toward the diffusion tail, which
    // moves the largest distance above it a little toward the foot.
    const double potential = text.mid(9).section(' ', 0, 0).toDouble();
    EXPECT_LT(potential, RawPeak(+1) * 1000);
    // The marker-based peak must fall below the raw peak, but by less than 10 mV.
    EXPECT_GT(potential, RawPeak(+1) * 1000 - 10);

    // Choosing charge analysis unchecks peak analysis. Closing then stores the unchecked state in
    // the settings file.
    form.Chargeanalysis1->trigger();
    EXPECT_FALSE(form.Peakanalysis1->isChecked());
    prompter.answers.push_back(Prompter::No); // leave the run unsaved
    form.close();
    EXPECT_TRUE(IniLines().contains("Peak analysis=0")) << IniLines().join("|").toStdString();
}

TEST_F(GraphToolsInTheProgram, OverlaysAreDrawnKeptOverARunAndNeverSaved)
{
    TSDIAppForm &form = Start();
    RunToEnd();
    // The run is saved first so that it can be loaded back as an overlay from a real data file.
    const QString reference = dir.filePath("yesterday.rxd");
    prompter.fileNames.push_back(reference);
    FormChild<QAction>(form, "FileSave1")->trigger();
    ASSERT_TRUE(form.Document().Data().DataSaved);

    const QString picture = dir.filePath("picture.png");
    QImage(20, 20, QImage::Format_RGB32).save(picture);
    // The picture is not a data file. It must be refused with a message naming it, while the data
    // file is still added.
    prompter.fileLists.push_back({reference, picture});
    Tools().AddOverlay1->trigger();
    ASSERT_EQ(Tools().Overlays().items().size(), 1u) << "the picture adds nothing";
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_TRUE(prompter.messages.back().text.contains("picture.png"));
    EXPECT_EQ(Tools().Overlays().items()[0].Name, "yesterday.rxd");
    // The overlay's colour is kept so that its pixels can be counted on later redraws.
    const QColor overlay = Tools().Overlays().items()[0].Color;

    // A new run keeps the reference; its points never reach the data file.
    prompter.answers.push_back(Prompter::No);
    RunToEnd();
    EXPECT_EQ(Tools().Overlays().items().size(), 1u);
    form.Panel5->clear();
    // More than 20 pixels in the overlay colour shows the reference curve is still drawn after the
    // new run.
    EXPECT_GT(CountColor(form.PaintBox2->Image(), overlay), 20);
    const QString fresh = dir.filePath("today.rxd");
    const QByteArray bytes = SavedAs(fresh);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains("yesterday"));
    // A single [Data] section and no reference name in the saved bytes shows the overlay stays out
    // of the file.
    EXPECT_EQ(bytes.count("\r\n[Data]\r\n"), 1);
    // The report's contents still carry the overlay, even though the data file does not.
    EXPECT_EQ(windows->Commands->ReportContents().Overlays.items().size(), 1u);

    // Removing the overlays empties the list, and the graph then has no pixel left in the overlay
    // colour.
    Tools().RemoveOverlays1->trigger();
    EXPECT_TRUE(Tools().Overlays().empty());
    EXPECT_EQ(CountColor(form.PaintBox2->Image(), overlay), 0);
}

TEST_F(GraphToolsInTheProgram, ExportWritesAPictureOfTheAskedSizeAndTheChoicesAreStored)
{
    TSDIAppForm &form = Start();
    RunToEnd();
    // Dialogs other than the export dialog are rejected. The export dialog gets a size of 100 × 50
    // mm at 254 dpi, and 100 / 25.4 × 254 = 1000 pixels.
    prompter.onExec = [](QDialog &dialog) {
        auto *size = qobject_cast<GraphExportDialog *>(&dialog);
        if (!size)
            return int(QDialog::Rejected);
        // 100 x 50 mm at 254 dpi: 1000 x 500 pixels.
        size->WidthEdit->setValue(100);
        size->HeightEdit->setValue(50);
        size->DpiEdit->setValue(254);
        return int(QDialog::Accepted);
    };
    // The name has no extension, and the PNG is read back from the same name plus ".png".
    const QString png = dir.filePath("graph");
    prompter.fileNames.push_back(png);
    Tools().ExportGraph1->trigger();
    const QImage image(png + ".png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1000, 500));

    const QString svg = dir.filePath("graph.svg");
    prompter.fileNames.push_back(svg);
    Tools().ExportGraph1->trigger();
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The SVG export is text, so finding the axis label "E / mV" shows the figure was written into
    // it.
    EXPECT_TRUE(file.readAll().contains("E / mV"));

    // The same figure on the clipboard as a drawing and as a picture of the
    // export's size at print resolution.
    Tools().CopyGraph1->trigger();
    const QImage copied = QApplication::clipboard()->image();
    // 1181 × 591 matches the same 100 × 50 mm at 300 dpi: 100 / 25.4 × 300 ≈ 1181 and 50 / 25.4 ×
    // 300 ≈ 591.
    EXPECT_EQ(copied.size(), QSize(1181, 591));
    const QMimeData *copiedData = QApplication::clipboard()->mimeData();
    ASSERT_NE(copiedData, nullptr);
    // The SVG copy keeps the physical width in millimetres, and the PDF copy starts with the PDF
    // signature.
    EXPECT_TRUE(copiedData->data("image/svg+xml").contains("width=\"100mm\""));
    EXPECT_TRUE(copiedData->data("application/pdf").startsWith("%PDF"));

    // The cycle choice, the cycle colours and the scale labels outlive the
    // program.
    Tools().Scalelabels1->setChecked(false);
    Tools().Cyclecolors1->setChecked(true);
    Tools().ChooseCycle(1);
    prompter.answers.push_back(Prompter::No); // leave the run unsaved
    form.close();
    // Destroying the windows ends the program. The next Start() rereads the settings written at
    // close, which is what the checks below test.
    windows.reset();
    Start();
    EXPECT_FALSE(Tools().Scalelabels1->isChecked());
    EXPECT_TRUE(Tools().Cyclecolors1->isChecked());
    EXPECT_EQ(Tools().Cycles().Cycle, 1);
    // The export size and dpi chosen through the dialog earlier are also restored.
    EXPECT_EQ(Tools().ExportChoices().Size.Width, 100);
    EXPECT_EQ(Tools().ExportChoices().Size.Dpi, 254);
}

TEST_F(GraphToolsInTheProgram, LiveRunInCycleColoursShowsOnlyTheChosenCycle)
{
    // Two cycles, shown cycle 2, with cycle colours on, all set in the settings file before start.
    WriteIni("[Setup]\r\nCycles=2\r\n[Graph view]\r\nShown cycle=2\r\nCycle colors=1\r\n");
    TSDIAppForm &form = Start();
    form.BitBtnRun->click();
    for (int i = 0; i < 2000 && form.Document().Data().RunState != rsIdle; ++i)
        windows->Station->run().Tick();
    ASSERT_EQ(form.CyclesEdit->text(), "2");
    // More than 4000 points shows both cycles were measured, so hiding cycle 1 is a real filter
    // and not an empty cycle.
    ASSERT_GT(form.Document().Data().PointCount, 4000) << form.Panel4->text().toStdString();
    // Drawn live, before any full redraw: cycle 2 only, in its colour.
    const QImage &live = form.PaintBox2->Image();
    // The image is read straight after the last tick, before DrawGraph, so this checks the live
    // drawing path.
    EXPECT_EQ(CountColor(live, CycleColor(1)), 0);
    EXPECT_GT(CountColor(live, CycleColor(2)), 100);
    // The full redraw must give the same result as the live drawing.
    form.DrawGraph();
    EXPECT_EQ(CountColor(form.PaintBox2->Image(), CycleColor(1)), 0);
    EXPECT_GT(CountColor(form.PaintBox2->Image(), CycleColor(2)), 100);
}

TEST_F(GraphToolsInTheProgram, EveryCycleOfANoiseFreeRunReadsTheSamePeaksAndRatio)
{
    WriteIni(kThreeCycles);
    Start();
    RunToEnd();
    const std::vector<QStringList> rows = PeakRows();
    // Three cycles give three rows.
    ASSERT_EQ(rows.size(), 3u) << Peaks().Window->TableText().toStdString();
    for (const QStringList &row : rows) {
        SCOPED_TRACE(row.join(' ').toStdString());
        ASSERT_EQ(row.size(), 8);
        // Before, the later cycles read ipa 28.30, ipc -26.56 and a ratio of
        // 1.07, and then still up to half a per cent off the first cycle.
        EXPECT_NEAR(row[2].toDouble() / rows[0][2].toDouble(), 1, 0.002); // ipa
        EXPECT_NEAR(row[4].toDouble() / rows[0][4].toDouble(), 1, 0.002); // ipc
        // The anodic to cathodic ratio must stay within 0.005 of one, and E1/2 within 0.5 mV of
        // cycle 1's.
        EXPECT_NEAR(row[7].toDouble(), 1.00, 0.005);
        EXPECT_NEAR(row[5].toDouble(), rows[0][5].toDouble(), 0.5); // E1/2
    }
}

TEST_F(GraphToolsInTheProgram, EditsForTheNextRunChangeNoCycleOrPeakOfAnOpenedFile)
{
    WriteIni(kReversible + "[Graph view]\r\nCycle colors=1\r\n");
    TSDIAppForm &form = Start();
    RunToEnd();
    const QString path = dir.filePath("one.rxd");
    // The run is saved and reopened, so the checks apply to data loaded from a file rather than to
    // a finished run.
    ASSERT_FALSE(SavedAs(path).isEmpty());
    prompter.fileNames.push_back(path);
    FormChild<QAction>(form, "FileOpen1")->trigger();
    ASSERT_GT(form.Document().Data().PointCount, 2000);
    form.DrawGraph();
    const std::vector<QStringList> before = PeakRows();
    ASSERT_EQ(before.size(), 1u);
    const std::vector<std::uint8_t> cycles = form.Document().Data().PointCycles;
    // copy() takes a deep copy, so the later comparison is against a fixed picture and not against
    // the live image.
    const QImage picture = form.PaintBox2->Image().copy();

    // The start typed for the next run: the data keep their one cycle,
    // their colour and their peaks.
    form.PotStartEdit->setText("-100");
    // Editing the start potential and redrawing must leave the cycles, the picture and the peaks
    // unchanged.
    form.DrawGraph();
    EXPECT_EQ(form.Document().Data().PointCycles, cycles);
    EXPECT_EQ(form.PaintBox2->Image(), picture);
    EXPECT_EQ(PeakRows(), before);
    // So do new vertices and a new step.
    form.PotMinEdit->setText("-200");
    form.PotMaxEdit->setText("1200");
    form.PotStepEdit->setText("0.5");
    form.DrawGraph();
    EXPECT_EQ(form.Document().Data().PointCycles, cycles);
    EXPECT_EQ(CycleCount(form.Document().Data()), 1);
    EXPECT_EQ(PeakRows(), before);
}

TEST_F(GraphToolsInTheProgram, PeaksReadFromFlaggedPointsAreRedWithAllThatFollowsFromThem)
{
    WriteIni(kReversible);
    TSDIAppForm &form = Start();
    RunToEnd();
    const std::vector<QStringList> clean = PeakRows();
    ASSERT_EQ(clean.size(), 1u);
    // A late point two steps past the anodic top, reading 10 % high.
    DataSet &data = form.Document().Data();
    // Finds the index of the largest current, that is, the anodic top.
    int top = 0;
    for (int i = 1; i < data.PointCount; ++i)
        if (data.Points[std::size_t(i)].Current > data.Points[std::size_t(top)].Current)
            top = i;
    // The point two steps past the top is raised by 10 % and flagged as late.
    data.Points[std::size_t(top + 2)].Current *= 1.1;
    // The flags vector is sized to one more than the point count, the same size the resampling
    // test uses, so that index top + 2 can be set.
    data.PointFlags.resize(std::size_t(data.PointCount) + 1, 0);
    data.PointFlags[std::size_t(top + 2)] = pfLate;
    const std::vector<QStringList> rows = PeakRows();
    ASSERT_EQ(rows.size(), 1u);
    // Read without the late point, which therefore moves nothing.
    EXPECT_NEAR(rows[0][1].toDouble(), clean[0][1].toDouble(), 0.3);
    EXPECT_NEAR(rows[0][2].toDouble() / clean[0][2].toDouble(), 1, 0.005);
    EXPECT_NEAR(rows[0][7].toDouble(), clean[0][7].toDouble(), 0.01);
    QTableWidget *table = Peaks().Window->Table;
    // Epa and ipa (columns 1 and 2) come from the flagged region, as do the values derived from
    // them (E1/2, ΔEp and the ratio in columns 5 to 7). The cycle number and the cathodic values
    // must not be red.
    for (int column : {1, 2, 5, 6, 7})
        EXPECT_EQ(table->item(0, column)->foreground().color(), QColor(Qt::red)) << column;
    for (int column : {0, 3, 4})
        EXPECT_NE(table->item(0, column)->foreground().color(), QColor(Qt::red)) << column;
    // The note names which peak was read from flagged points and which values follow from it.
    EXPECT_TRUE(Peaks().Window->Note->text().contains("Epa of cycle 1"));
    EXPECT_TRUE(Peaks().Window->Note->text().contains("E1/2, ΔEp and |ipa/ipc|"));
}

TEST_F(GraphToolsInTheProgram, AClippedRunSaysWhyItsPeaksAreMissing)
{
    // On +-10 uA the converter ends near 20 uA, below both peaks.
    WriteIni("[Setup]\r\nC min=-10\r\nC max=10\r\nC units=uA\r\n"
             "[Simulator]\r\nCell=Redox\r\nDouble layer=0\r\nBoard errors=0\r\n");
    Start();
    RunToEnd();
    // The run must contain clipped points, or the check below would not test clipping.
    ASSERT_GT(CountPointFlags(Form().Document().Data()).clipped, 0);
    const std::vector<QStringList> rows = PeakRows();
    ASSERT_EQ(rows.size(), 1u);
    // Each peak cell says "clipped", and the derived columns say "no peaks" because there is no
    // peak to derive them from.
    EXPECT_EQ(rows[0], (QStringList{"1", "clipped", "clipped", "clipped", "clipped", "no peaks",
                                    "no peaks", "no peaks"}));
}

TEST_F(GraphToolsInTheProgram, TheReversePeakOfAFileAtAFineStepIsThatOfTheCoarseRun)
{
    // The default cell in 1 mV steps, resampled in time at 0.1, 0.01 and
    // 0.002 mV steps, saved and opened, the file keeping the potentials at
    // 0.1 mV so that at the finer steps they repeat over 10 and 50 points. Before, the reverse peak
    // changed with the step, up to a wrong sign and an empty second cycle.
    WriteIni("[Setup]\r\nC min=-50\r\nC max=50\r\nC units=uA\r\n"
             "[Simulator]\r\nCell=Redox\r\n");
    TSDIAppForm &form = Start();
    // The coarse run is measured once and kept as a copy, because each pass replaces the
    // document's points.
    RunToEnd();
    const std::vector<DataPoint> measured(form.Document().Data().Points.begin(),
                                          form.Document().Data().Points.begin() +
                                              form.Document().Data().PointCount);
    std::vector<QStringList> coarse, fine;
    for (const char *step : {"0.1", "0.01", "0.002"}) {
        SCOPED_TRACE(step);
        // Subdivisions per measured step: 1 / 0.1 → 10, 1 / 0.01 → 100 and 1 / 0.002 → 500.
        const int per = int(std::lround(1 / QByteArray(step).toDouble()));
        std::vector<DataPoint> resampled;
        for (std::size_t i = 0; i + 1 < measured.size(); ++i)
            for (int k = 0; k < per; ++k) {
                // Linear interpolation between neighbours, with weight w from 0 up to but not
                // including 1. With per = 10 and k = 3, w = 0.3, so the point lies 30 % of the way
                // to the next one.
                const double w = double(k) / per;
                resampled.push_back(
                    {measured[i].Potential * (1 - w) + measured[i + 1].Potential * w,
                     measured[i].Current * (1 - w) + measured[i + 1].Current * w});
            }
        // The loop stops before the last measured point, so it is added here once.
        resampled.push_back(measured.back());
        form.Document().Data().Points = resampled;
        form.Document().Data().PointCount = std::int32_t(resampled.size());
        // The flags are cleared to the same size as the points plus one, matching the resampled
        // data.
        form.Document().Data().PointFlags.assign(resampled.size() + 1, 0);
        // The step field is set to match, so the saved file records the fine step.
        form.PotStepEdit->setText(step);
        const QString path = dir.filePath(QStringLiteral("fine.rxd"));
        ASSERT_FALSE(SavedAs(path).isEmpty());
        prompter.fileNames.push_back(path);
        FormChild<QAction>(form, "FileOpen1")->trigger();
        ASSERT_EQ(form.Document().Data().PointCount, std::int32_t(resampled.size()));
        const std::vector<QStringList> rows = PeakRows();
        ASSERT_EQ(rows.size(), 1u) << "no spurious empty cycle";
        // The first pass at 0.1 mV becomes the reference. Its cathodic current must be negative.
        if (coarse.empty()) {
            coarse = rows;
            ASSERT_LT(coarse[0][4].toDouble(), 0) << coarse[0].join(' ').toStdString();
            continue;
        }
        // Before, from 0.1 to 0.01 mV both peaks grew by 1.5 to 3 %.
        EXPECT_NEAR(rows[0][4].toDouble() / coarse[0][4].toDouble(), 1, 0.003)
            << rows[0].join(' ').toStdString() << " against " << coarse[0].join(' ').toStdString();
        EXPECT_NEAR(rows[0][2].toDouble() / coarse[0][2].toDouble(), 1, 0.003);
        EXPECT_NEAR(rows[0][7].toDouble(), coarse[0][7].toDouble(), 0.005);
        // The 0.01 mV rows become a second reference. The 0.002 mV pass must agree with them
        // within 0.2 %.
        if (fine.empty())
            fine = rows;
        EXPECT_NEAR(rows[0][4].toDouble() / fine[0][4].toDouble(), 1, 0.002);
        EXPECT_NEAR(rows[0][2].toDouble() / fine[0][2].toDouble(), 1, 0.002);
    }
}
