/*
 * Widget that draws the study's two peak series and an optional line through the origin. Screen,
 * export and copy all go through StudyFigure, so they show one figure. SetSeries stores the data
 * and schedules a repaint, and PlotFigure builds a fresh figure from what is stored on each call.
 * The two context-menu actions export with the titles asked for or copy at the size in
 * exportChoices_.
 */
#include "study/ui/StudyPlot.h"

#include "common/ui/Named.h"
#include "figure/FigurePainter.h"
#include "graph/ui/FigureCommands.h"

#include <QAction>
#include <QPainter>
#include <QScreen>

namespace redox
{

StudyPlot::StudyPlot(Prompter &prompter, QWidget *parent) : QWidget(parent), prompter_(prompter)
{
    setMinimumSize(320, 240);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The size the export dialog starts from and the size a copy is made at.
    exportChoices_.Size.Width = 120;
    exportChoices_.Size.Height = 90;
    ExportPlot1 = Named(new QAction(QStringLiteral("Export plot..."), this), "ExportPlot1");
    CopyPlot1 = Named(new QAction(QStringLiteral("Copy plot"), this), "CopyPlot1");
    connect(ExportPlot1, &QAction::triggered, this, [this] {
        ExportFigureAsked(prompter_, this, QString(), exportChoices_,
                          [this](const FigureTitles &titles) {
                              Figure figure = PlotFigure();
                              figure.Title = titles.Title;
                              // A blank axis title keeps the one StudyFigure gives.
                              if (!titles.X.trimmed().isEmpty())
                                  figure.X.Title = titles.X;
                              if (!titles.Y.trimmed().isEmpty())
                                  figure.Y.Title = titles.Y;
                              return figure;
                          });
    });
    connect(CopyPlot1, &QAction::triggered, this,
            [this] { CopyFigure(PlotFigure(), exportChoices_.Size); });
    addActions({ExportPlot1, CopyPlot1});
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void StudyPlot::SetSeries(const Series &anodic, const Series &cathodic,
                          std::optional<double> diffusionSlope)
{
    anodic_ = anodic;
    cathodic_ = cathodic;
    diffusionSlope_ = diffusionSlope;
    update();
}

Figure StudyPlot::PlotFigure() const
{
    return StudyFigure(anodic_, cathodic_, diffusionSlope_);
}

void StudyPlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Text and lines as a figure of the widget's physical size would have
    // them, so the screen shows what an export writes.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const QSizeF mm(width() / dpi * 25.4, height() / dpi * 25.4);
    Figure figure = PlotFigure();
    // The palette's Base, matching the background role set at construction, so the figure blends
    // with the widget.
    figure.Background = palette().color(QPalette::Base);
    DrawFigure(p, QRectF(rect()), figure, StyleForSize(mm, dpi));
}

} // namespace redox
