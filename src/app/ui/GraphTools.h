#pragma once

#include "graph/CycleView.h"
#include "graph/GraphDrawing.h"
#include "graph/FigureExportChoices.h"
#include "graph/GraphPicture.h"
#include "graph/Overlays.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class QAction;
class QActionGroup;
class QMenu;

namespace redox
{

class ProfileFile;
class Prompter;
class TSDIAppForm;

// Reading the voltammogram inside the program: reference curves from saved
// files, one cycle or all and their colours, grid values, a peak between
// markers, and the graph as a picture (file or clipboard).
// It adds its commands to the main window's menus and keeps its own state
// beside the data set; the window only asks it, at each redraw, what to add.
class GraphTools final : public QObject
{
    Q_OBJECT

  public:
    GraphTools(TSDIAppForm &form, Prompter &prompter, const ProfileFile &settings);
    ~GraphTools() override;

    // Into the section "Graph view" of the settings file.
    void Save(ProfileFile &settings) const;

    // At each full redraw: what the graph draws beyond the data set, and,
    // once drawn, the grid values and the legend over it.
    void Decorate(GraphInputs &inputs) const;
    void Decorated();

    // The run: numbering starts again at its first point, and each point is
    // drawn in its cycle's colour, or not at all when another cycle is shown.
    void RunStarted();
    // A flagged point is ringed as the full redraw rings it.
    void DrawLivePoint(double potential, double current, bool flagged = false);

    // The points markers may land on.
    PointRange ShownRange() const;

    // Peak analysis between two marked points: the panel text, with the
    // baseline and the peak drawn on the plot.
    std::optional<QString> PeakAnalysisBetween(std::int32_t first, std::int32_t second);

    // What the figure of the graph shows now, and the figure itself with the
    // titles last typed for an export.
    GraphPictureInputs PictureInputs() const;
    Figure GraphFigure() const;
    const FigureExportChoices &ExportChoices() const { return exportChoices_; }

    const OverlaySet &Overlays() const { return overlays_; }
    const CycleChoice &Cycles() const { return cycles_; }
    bool ScaleLabelsShown() const;

    // Adds the points of a saved data file as a reference curve and redraws;
    // false, with the reason in *error, for a file that cannot be drawn.
    bool AddOverlayFile(const QString &path, QString *error);

    // The fitted cell model's curve, as an overlay in place of an earlier one.
    void ShowFittedCurve(std::vector<DataPoint> points);
    // Takes the fitted curve off the graph, as when the data it was fitted
    // to are replaced; redraws only when there was one.
    void HideFittedCurve();

    void AddOverlay1Click();
    void RemoveOverlays1Click();
    void ExportGraph1Click();
    void CopyGraph1Click();
    void ChooseCycle(int cycle);

    QAction *AddOverlay1, *RemoveOverlays1, *ExportGraph1, *CopyGraph1;
    QAction *Scalelabels1, *Cyclecolors1;
    QMenu *Cycles1;

  signals:
    // Another cycle, or all, is shown; the graph is drawn again.
    void CycleChosen();

  private:
    void CreateActions();
    void FillCyclesMenu();
    QFont LabelFont() const;
    void ShowError(const QString &text);

    TSDIAppForm &form_;
    Prompter &prompter_;
    OverlaySet overlays_;
    CycleChoice cycles_;
    LiveCycles live_;
    QActionGroup *cycleGroup_ = nullptr;
    FigureExportChoices exportChoices_;
};

} // namespace redox
