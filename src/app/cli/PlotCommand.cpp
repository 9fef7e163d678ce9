/*
 * Draws the voltammogram figure for the plot command and writes it to a file. ParsePlotSize reads
 * the --size text into the request. PlotOfFiles opens the first file as the measurement and the
 * rest as overlays, then builds the figure from the graph choices in the profile. RunPlotCommand
 * checks the output format and size before PlotOfFiles runs, so a bad output name or size fails
 * before any data file is read.
 */
#include "app/cli/PlotCommand.h"

#include "app/MainSettings.h"
#include "app/cli/OpenedMeasurement.h"
#include "app/cli/PathMessage.h"
#include "common/ProfileFile.h"
#include "figure/FigureExport.h"
#include "files/OverlayFile.h"
#include "graph/FigureExportChoices.h"
#include "graph/GraphColors.h"
#include "graph/GraphPicture.h"
#include "graph/GraphScaling.h"
#include "graph/GraphViewSettings.h"
#include "graph/Overlays.h"
#include "technique/cv/CycleNumbering.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace redox::cli
{

bool ParsePlotSize(const QString &text, Request &r)
{
    // Two unsigned decimal numbers around an x or X, then mm or in, with spaces allowed between
    // the parts: "85x60mm" and " 3.5 X 2 in " both match.
    static const QRegularExpression size(
        QStringLiteral(R"(^\s*(\d+(?:\.\d+)?)\s*[xX]\s*(\d+(?:\.\d+)?)\s*(mm|in)\s*$)"));
    const QRegularExpressionMatch m = size.match(text);
    if (!m.hasMatch())
        return false;
    r.PlotWidth = m.captured(1).toDouble();
    r.PlotHeight = m.captured(2).toDouble();
    r.PlotInches = m.captured(3) == QLatin1String("in");
    // The request fields are set even when false is returned; "0x60mm" matches the pattern but is
    // refused here.
    return r.PlotWidth > 0 && r.PlotHeight > 0;
}

std::optional<Figure> PlotOfFiles(const QStringList &files, const MainSettings &main,
                                  const ProfileFile &settings, QString *error)
{
    QString why;
    // With an empty list, files.value(0) gives an empty path, and opening that fails with a
    // reason.
    const std::optional<OpenedMeasurement> opened = OpenMeasurement(files.value(0), main, &why);
    if (!opened) {
        *error = PathMessage(files.value(0), why);
        return std::nullopt;
    }
    DataSet data;
    data.Points = opened->Points;
    data.PointCount = opened->PointCount;
    // Cycle numbers are computed on a copy of the points so the shown cycle can be picked from
    // them.
    ComputePointCycles(data);

    GraphPictureInputs inputs;
    inputs.Graph = UnscaledGraph(opened->Limits);
    inputs.Graph.DampingFactor = opened->DampingFactor;
    inputs.Name = QFileInfo(files.value(0)).fileName();
    // A negative stored cycle counts as 0.
    const int cycle = std::max(0, settings.ReadInteger(kGraphViewSection, kShownCycleKey, 0));
    const PointRange shown = ShownPointsOrAll(data, cycle);
    // When the range is empty or reaches past the cycle numbers, Points and Cycles are not set
    // here.
    if (!shown.empty() && std::size_t(shown.end) <= data.PointCycles.size()) {
        inputs.Points = std::span<const DataPoint>(data.Points.data() + shown.first,
                                                   std::size_t(shown.end - shown.first));
        inputs.Cycles = std::span<const std::uint8_t>(data.PointCycles.data() + shown.first,
                                                      std::size_t(shown.end - shown.first));
    }
    OverlaySet overlays;
    for (qsizetype k = 1; k < files.size(); ++k) {
        std::optional<std::vector<DataPoint>> points =
            ReadOverlayFile(files[k], inputs.Graph.CurrentUnitFactor, &why);
        if (!points) {
            *error = PathMessage(files[k], why);
            return std::nullopt;
        }
        overlays.add(QFileInfo(files[k]).fileName(), std::move(*points));
    }
    // inputs holds only a pointer to overlays, which lives until VoltammogramFigure returns.
    inputs.Overlays = &overlays;
    const GraphColors colors = ReadGraphColors(settings);
    inputs.Background = colors.Background;
    inputs.CurveColor = colors.CurrentLine;
    inputs.UnitText = opened->Report.CurrUnit;
    inputs.CycleColors = settings.ReadBool(kGraphViewSection, kCycleColorsKey, false);
    inputs.Titles = ReadFigureExportChoices(settings).Titles;
    return VoltammogramFigure(inputs);
}

// The checks run from cheapest to costliest: the suffix, then the size, then reading the files,
// then the export.
int RunPlotCommand(const Request &r, const MainSettings &main, const ProfileFile &settings,
                   QTextStream &err)
{
    const auto fail = [&err](const QString &text) {
        err << "redoxlab: " << text << Qt::endl;
        return kExitFailed;
    };
    const std::optional<FigureFormat> format = FigureFormatOf(r.Output);
    if (!format)
        return fail(QStringLiteral("%1: the plot is written as .png, .svg or .pdf").arg(r.Output));
    FigureSize size = ReadFigureExportChoices(settings).Size;
    // A width from --size replaces the stored width, height and unit together; --dpi is applied on
    // its own.
    if (r.PlotWidth > 0) {
        size.Width = r.PlotWidth;
        size.Height = r.PlotHeight;
        size.Units = r.PlotInches ? FigureSize::Unit::Inch : FigureSize::Unit::Mm;
    }
    if (r.PlotDpi > 0)
        size.Dpi = r.PlotDpi;
    // The size is checked for the chosen format before any data file is opened.
    if (const QString problem = FigureSizeProblem(size, *format); !problem.isEmpty())
        return fail(problem);
    QString error;
    const std::optional<Figure> figure = PlotOfFiles(r.Files, main, settings, &error);
    if (!figure)
        return fail(error);
    // An export error gets the output path only when the reason does not already name it.
    if (!ExportFigure(r.Output, *format, *figure, size, &error))
        return fail(PathMessage(r.Output, error));
    return kExitOk;
}

} // namespace redox::cli
