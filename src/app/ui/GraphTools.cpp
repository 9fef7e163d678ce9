/*
 * Holds the graph's extra tools and their state beside the main form: reference overlays, the
 * cycle shown, cycle colours, scale labels, the figure export choices and the live cycle count of
 * a run. The constructor makes the actions, adds them to the form's File, Edit and Options menus,
 * and restores the checks and the cycle from the settings; Save writes the same keys back.
 * Decorate hands the overlays, the cycle choice and the technique to the drawing. Decorated then
 * paints grid values and the overlay legend onto the finished image. Overlay changes and cycle
 * choices end in a full DrawGraph.
 */
#include "app/ui/GraphTools.h"

#include "analysis/PeakAnalysis.h"
#include "analysis/PeakFit.h"
#include "app/ui/TSDIAppForm.h"
#include "common/ProfileFile.h"
#include "common/ui/Named.h"
#include "common/ui/Prompter.h"
#include "files/OverlayFile.h"
#include "flags/PointFlags.h"
#include "graph/CurvePalette.h"
#include "graph/FlagMarks.h"
#include "graph/PeakMarks.h"
#include "graph/GraphViewSettings.h"
#include "graph/ScaleLabels.h"
#include "graph/XAxisText.h"
#include "graph/ui/FigureCommands.h"
#include "graph/ui/GraphFrame.h"
#include "graph/ui/PlotArea.h"
#include "technique/Technique.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace redox
{

namespace
{

const QString &kSection = kGraphViewSection;
const QString &kScaleLabels = kScaleLabelsKey;
const QString &kCycleColors = kCycleColorsKey;
const QString &kShownCycle = kShownCycleKey;
const QString kFittedCurveName = QStringLiteral("Fitted cell model");

// Cycles the menu offers one by one; a longer run is still shown whole.
constexpr int kMenuCycles = 50;

} // namespace

GraphTools::GraphTools(TSDIAppForm &form, Prompter &prompter, const ProfileFile &settings)
    : form_(form), prompter_(prompter)
{
    CreateActions();
    // When a key is missing, scale labels fall back to kScaleLabelsByDefault and cycle colours to
    // off.
    Scalelabels1->setChecked(settings.ReadBool(kSection, kScaleLabels, kScaleLabelsByDefault));
    Cyclecolors1->setChecked(settings.ReadBool(kSection, kCycleColors, false));
    // cycles_.Colors is set from the check directly, whether or not setChecked fired the toggled
    // handler.
    cycles_.Colors = Cyclecolors1->isChecked();
    // A stored cycle outside 0 to 50 is pulled into range: -3 gives 0 (all cycles), and 80 gives
    // 50.
    cycles_.Cycle = std::clamp(settings.ReadInteger(kSection, kShownCycle, 0), 0, kMenuCycles);
    exportChoices_ = ReadFigureExportChoices(settings);
}

GraphTools::~GraphTools() = default;

void GraphTools::CreateActions()
{
    // Each action is parented to this object and gets the hint as its status tip.
    const auto action = [this](const QString &text, const char *name, const QString &hint) {
        QAction *a = Named(new QAction(text, this), name);
        a->setStatusTip(hint);
        return a;
    };
    AddOverlay1 = action(QStringLiteral("Add o&verlay..."), "AddOverlay1",
                         QStringLiteral("Draw saved measurements under the data for comparison"));
    RemoveOverlays1 = action(QStringLiteral("Remove overla&ys"), "RemoveOverlays1",
                             QStringLiteral("Remove the reference curves"));
    ExportGraph1 = action(QStringLiteral("Export &graph..."), "ExportGraph1",
                          QStringLiteral("Write the graph as a PNG picture, an SVG or a PDF drawing "
                                         "of the size asked"));
    CopyGraph1 = action(QStringLiteral("Copy &graph"), "CopyGraph1",
                        QStringLiteral("Put the graph on the clipboard as a drawing and a picture"));
    Scalelabels1 = action(QStringLiteral("Scale &labels"), "Scalelabels1",
                          QStringLiteral("Values at the grid lines and axis titles in the graph"));
    Cyclecolors1 = action(QStringLiteral("Colour &each cycle"), "Cyclecolors1",
                          QStringLiteral("Draw every cycle in its own colour"));
    Scalelabels1->setCheckable(true);
    Cyclecolors1->setCheckable(true);
    // There is nothing to remove until an overlay is added.
    RemoveOverlays1->setEnabled(false);

    connect(AddOverlay1, &QAction::triggered, this, &GraphTools::AddOverlay1Click);
    connect(RemoveOverlays1, &QAction::triggered, this, &GraphTools::RemoveOverlays1Click);
    connect(ExportGraph1, &QAction::triggered, this, &GraphTools::ExportGraph1Click);
    connect(CopyGraph1, &QAction::triggered, this, &GraphTools::CopyGraph1Click);
    // Toggling cycle colours copies the new state into cycles_ before the redraw, because Decorate
    // passes cycles_ to the drawing.
    connect(Scalelabels1, &QAction::toggled, &form_, &TSDIAppForm::Redraw);
    connect(Cyclecolors1, &QAction::toggled, this, [this](bool on) {
        cycles_.Colors = on;
        form_.Redraw();
    });

    // The file commands sit with the files, before the printer commands.
    form_.File1->insertActions(form_.Printersetup1, {AddOverlay1, RemoveOverlays1, ExportGraph1});
    // The separator also goes in before the printer command, so it ends up after the three new
    // actions.
    form_.File1->insertSeparator(form_.Printersetup1);
    form_.Edit1->insertAction(form_.Viewdatatext1, CopyGraph1);
    form_.Options1->addSeparator();
    form_.Options1->addAction(Scalelabels1);
    Cycles1 = Named(form_.Options1->addMenu(QStringLiteral("C&ycles")), "Cycles1");
    Cycles1->menuAction()->setStatusTip(QStringLiteral("Show all cycles or one"));
    // The group makes the cycle entries exclusive. It is refilled each time the menu opens.
    cycleGroup_ = new QActionGroup(this);
    connect(Cycles1, &QMenu::aboutToShow, this, &GraphTools::FillCyclesMenu);
    form_.Options1->addAction(Cyclecolors1);
}

void GraphTools::FillCyclesMenu()
{
    // Rebuilt on every opening, from the cycles of the data now loaded.
    Cycles1->clear();
    for (QAction *a : cycleGroup_->actions())
        cycleGroup_->removeAction(a);
    const int count = std::min(CycleCount(form_.Document().Data()), kMenuCycles);
    const auto add = [this](const QString &text, int cycle) {
        QAction *a = Cycles1->addAction(text);
        a->setObjectName(QStringLiteral("Cycle%1").arg(cycle));
        a->setCheckable(true);
        // The check follows cycles_.Cycle, so reopening the menu shows the current choice.
        a->setChecked(cycles_.Cycle == cycle);
        cycleGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, cycle] { ChooseCycle(cycle); });
    };
    // In cycles_.Cycle, 0 stands for all cycles.
    add(QStringLiteral("&All cycles"), 0);
    // The list reaches the chosen cycle even when the data have fewer cycles. With 3 cycles in the
    // data and cycle 7 chosen, entries 1 to 7 appear, so the checked entry stays visible.
    for (int cycle = 1; cycle <= std::max(count, cycles_.Cycle); ++cycle)
        add(QStringLiteral("Cycle &%1").arg(cycle), cycle);
}

void GraphTools::ChooseCycle(int cycle)
{
    // Clamped like the settings value, so the choice stays between 0 and 50.
    cycles_.Cycle = std::clamp(cycle, 0, kMenuCycles);
    form_.DrawGraph();
    // Emitted after drawing, so listeners find the graph already showing the chosen cycle.
    emit CycleChosen();
}

void GraphTools::Save(ProfileFile &settings) const
{
    settings.WriteBool(kSection, kScaleLabels, Scalelabels1->isChecked());
    settings.WriteBool(kSection, kCycleColors, Cyclecolors1->isChecked());
    settings.WriteInteger(kSection, kShownCycle, cycles_.Cycle);
    WriteFigureExportChoices(settings, exportChoices_);
}

bool GraphTools::ScaleLabelsShown() const
{
    return Scalelabels1->isChecked();
}

void GraphTools::Decorate(GraphInputs &inputs) const
{
    inputs.Overlays = &overlays_;
    inputs.Cycles = cycles_;
    inputs.Method = &form_.Document().UsedTechnique();
}

QFont GraphTools::LabelFont() const
{
    QFont font = form_.font();
    // The size is three quarters of the form font's line height in pixels, and never under 9: a
    // 20-pixel line gives 15, and a 10-pixel line gives 7, raised to 9.
    font.setPixelSize(std::max(9, QFontMetrics(form_.font()).height() * 3 / 4));
    return font;
}

void GraphTools::Decorated()
{
    QImage &image = form_.PaintBox2->Canvas().Image;
    // There is nothing to paint on until the canvas holds an image.
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.setPen(Qt::black);
    if (Scalelabels1->isChecked())
        DrawScaleLabels(painter, form_.Graph, image.width(), image.height(),
                        form_.Document().Text(MethodField::CurrUnitBox), LabelFont(),
                        XAxisTextOf(form_.Document().UsedTechnique().X()));
    // The legend is drawn whether or not scale labels are on.
    DrawOverlayLegend(painter, overlays_, image.width(), image.height(), LabelFont(),
                      form_.Colors().Background);
}

void GraphTools::RunStarted()
{
    // A run starts its cycle numbering afresh.
    live_.Reset();
}

void GraphTools::DrawLivePoint(double potential, double current, bool flagged)
{
    // Every point goes through Next, shown or not, so the cycle count stays right while another
    // cycle is on screen.
    const int cycle = live_.Next(potential);
    // With cycle 2 shown, each point of cycle 1 or 3 only lifts the pen and is not drawn.
    if (cycles_.Cycle > 0 && cycle != cycles_.Cycle) {
        // The chosen cycle starts afresh when it comes, as the redraw draws it.
        form_.Graph.PenUp = true;
        return;
    }
    form_.DrawPoint(potential, current,
                    cycles_.Colors ? CycleColor(cycle) : form_.Colors().CurrentLine);
    // The ring is drawn at the canvas pen position left by DrawPoint, and what DrawFlagMarks
    // returns is passed to ShowDrawn.
    if (flagged) {
        GraphCanvas &canvas = form_.PaintBox2->Canvas();
        form_.PaintBox2->ShowDrawn(DrawFlagMarks(canvas.Image, {&canvas.PenPos, 1}));
    }
}

PointRange GraphTools::ShownRange() const
{
    // The cycle numbers are those of the last full redraw; until the next
    // one (a load or a run has just changed the points) every point counts.
    const DataSet &data = form_.Document().Data();
    // The cycle numbers count only when PointCycles has exactly PointCount entries. With cycle 2
    // chosen, 30 numbered entries and 40 points give the range 0 to 40. A negative count gives 0
    // to 0.
    if (cycles_.Cycle == 0 || std::int64_t(data.PointCycles.size()) != data.PointCount)
        return {0, std::max(data.PointCount, 0)};
    return ShownPointsOrAll(data, cycles_.Cycle);
}

std::optional<QString> GraphTools::PeakAnalysisBetween(std::int32_t first, std::int32_t second)
{
    const std::optional<PeakFit> peak = PeakBetweenMarkers(form_.Document().Data(), first, second);
    // When no peak is found between the markers, there is no text and nothing is drawn.
    if (!peak)
        return std::nullopt;
    const DataPoint &a = form_.Document().Data().Points[std::size_t(first)];
    const DataPoint &b = form_.Document().Data().Points[std::size_t(second)];
    const PeakMarks marks{a.Potential,     a.Current,     b.Potential,   b.Current,
                          peak->potential, peak->current, peak->baseline};
    QImage &image = form_.PaintBox2->Canvas().Image;
    // The widget is updated only when DrawPeakMarks reports a painted area. The marks go straight
    // onto the canvas image.
    if (!DrawPeakMarks(image, form_.Graph, marks, Qt::red).isEmpty())
        form_.PaintBox2->update();
    return PeakAnalysis(form_.Document().Data(), form_.Graph,
                        form_.Document().Text(MethodField::CurrUnitBox), first, second);
}

GraphPictureInputs GraphTools::PictureInputs() const
{
    GraphPictureInputs inputs;
    inputs.Graph = form_.Graph;
    inputs.Name = form_.CaptionFileName();
    DataSet &data = form_.Document().Data();
    // The cycles are numbered here rather than taken from the last redraw, so the cycle numbers
    // used below match the present points.
    form_.Document().UsedTechnique().NumberCycles(data);
    const PointRange shown = ShownPointsOrAll(data, cycles_.Cycle);
    // An empty range leaves both spans empty. The two spans cover the same indices, so point i
    // pairs with cycle i.
    if (!shown.empty()) {
        inputs.Points = std::span<const DataPoint>(data.Points.data() + shown.first,
                                                   std::size_t(shown.end - shown.first));
        inputs.Cycles = std::span<const std::uint8_t>(data.PointCycles.data() + shown.first,
                                                      std::size_t(shown.end - shown.first));
    }
    inputs.Overlays = &overlays_;
    const GraphColors colors = form_.Colors();
    inputs.Background = colors.Background;
    inputs.CurveColor = colors.CurrentLine;
    inputs.UnitText = form_.Document().Text(MethodField::CurrUnitBox);
    inputs.X = XAxisTextOf(form_.Document().UsedTechnique().X());
    inputs.CycleColors = cycles_.Colors;
    inputs.Titles = exportChoices_.Titles;
    return inputs;
}

Figure GraphTools::GraphFigure() const
{
    return VoltammogramFigure(PictureInputs());
}

bool GraphTools::AddOverlayFile(const QString &path, QString *error)
{
    // The file is read with the graph's current unit factor and the technique's x quantity, the
    // same ones the data are drawn with.
    std::optional<std::vector<DataPoint>> points =
        ReadOverlayFile(path, form_.Graph.CurrentUnitFactor, error,
                        form_.Document().UsedTechnique().X().quantity);
    if (!points)
        return false;
    // The overlay is labelled with the file's name, without its folder.
    overlays_.add(QFileInfo(path).fileName(), std::move(*points));
    RemoveOverlays1->setEnabled(true);
    form_.DrawGraph();
    return true;
}

void GraphTools::AddOverlay1Click()
{
    // Several files can be chosen at once. Each readable file becomes an overlay, and each
    // failure's reason is collected, so one message lists them all after the loop.
    const QStringList files = prompter_.openFileNames(
        QStringLiteral("Add overlay"), form_.InitialDirectory(),
        {QStringLiteral("Data Files (*.rxd)"), QStringLiteral("All Files (*)")});
    // The first chosen file's folder is remembered for the next dialog.
    if (!files.isEmpty())
        form_.RememberFolderOf(files.first());
    QStringList refused;
    for (const QString &path : files) {
        QString error;
        std::optional<std::vector<DataPoint>> points =
            ReadOverlayFile(path, form_.Graph.CurrentUnitFactor, &error,
                            form_.Document().UsedTechnique().X().quantity);
        if (points)
            overlays_.add(QFileInfo(path).fileName(), std::move(*points));
        else
            refused << error;
    }
    RemoveOverlays1->setEnabled(!overlays_.empty());
    if (!refused.isEmpty())
        ShowError(refused.join(u'\n'));
    // The graph is redrawn only if at least one file was added. A cancelled dialog draws nothing,
    // since 0 refused is not less than 0 files.
    if (refused.size() < files.size())
        form_.DrawGraph();
}

void GraphTools::ShowFittedCurve(std::vector<DataPoint> points)
{
    // set, not add: a new fit replaces the earlier fitted curve under the same name.
    overlays_.set(kFittedCurveName, std::move(points));
    RemoveOverlays1->setEnabled(true);
    form_.DrawGraph();
}

void GraphTools::HideFittedCurve()
{
    if (!overlays_.remove(kFittedCurveName))
        return;
    RemoveOverlays1->setEnabled(!overlays_.empty());
    form_.DrawGraph();
}

void GraphTools::RemoveOverlays1Click()
{
    // Every overlay is cleared, the fitted curve among them.
    overlays_.clear();
    RemoveOverlays1->setEnabled(false);
    form_.DrawGraph();
}

void GraphTools::ExportGraph1Click()
{
    // The figure function ignores its titles argument. The titles reach the figure through
    // exportChoices_, which PictureInputs reads.
    ExportFigureAsked(prompter_, &form_, form_.InitialDirectory(), exportChoices_,
                      [this](const FigureTitles &) { return GraphFigure(); });
}

void GraphTools::CopyGraph1Click()
{
    // The graph is copied at the size last chosen for an export.
    CopyFigure(GraphFigure(), exportChoices_.Size);
}

void GraphTools::ShowError(const QString &text)
{
    prompter_.message(Prompter::Icon::Error, QStringLiteral("Cyclic voltammetry"), text,
                      Prompter::Ok);
}

} // namespace redox
