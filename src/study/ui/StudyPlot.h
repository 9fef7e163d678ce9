#pragma once

#include "graph/FigureExportChoices.h"
#include "study/StudyFigure.h"

#include <QWidget>
#include <optional>

class QAction;

namespace redox
{

class Prompter;

// The peak currents of a study against the square root of the sweep speed,
// drawn by the figure engine as the export writes them (see StudyFigure).
// Its context menu exports the plot or copies it, as the main graph's
// commands do.
class StudyPlot : public QWidget
{
    Q_OBJECT

  public:
    using Series = StudySeries;

    StudyPlot(Prompter &prompter, QWidget *parent = nullptr);

    // `diffusionSlope`: the line through the origin D comes from, in the
    // series' units; none when D does not come from one.
    void SetSeries(const Series &anodic, const Series &cathodic,
                   std::optional<double> diffusionSlope = std::nullopt);
    const Series &Anodic() const { return anodic_; }
    const Series &Cathodic() const { return cathodic_; }
    std::optional<double> DiffusionSlope() const { return diffusionSlope_; }
    Figure PlotFigure() const;

    inline static const QColor &AnodicColor = kAnodicColor;
    inline static const QColor &CathodicColor = kCathodicColor;

    QAction *ExportPlot1, *CopyPlot1;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    Prompter &prompter_;
    Series anodic_, cathodic_;
    std::optional<double> diffusionSlope_;
    FigureExportChoices exportChoices_;
};

} // namespace redox
