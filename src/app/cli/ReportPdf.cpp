/*
 * Turns an opened data file into the report the window prints and writes it as an A4 PDF.
 * ReportOfFile collects the caption, parameters, points, flag line and the sections available
 * without a window. StyleOf converts the stored page settings into a report style. WriteReportPdf
 * builds the page layout and hands everything to the PDF writer.
 */
#include "app/cli/ReportPdf.h"

#include "app/ReportExtras.h"
#include "common/NumberText.h"
#include "common/ProfileFile.h"
#include "files/DataFile.h"
#include "graph/GraphScaling.h"
#include "graph/GraphViewSettings.h"
#include "measurement/PointFlagStore.h"
#include "printing/ReportPdf.h"

#include <QFileInfo>

#include <QPageLayout>
#include <QPageSize>

namespace redox::cli
{

ReportStyle StyleOf(const PageSettings &page)
{
    ReportStyle style;
    // The margins are stored as text and converted to numbers here.
    style.Margins.Top = StrToFloat(page.MarginTop);
    style.Margins.Bottom = StrToFloat(page.MarginBottom);
    style.Margins.Left = StrToFloat(page.MarginLeft);
    style.Margins.Right = StrToFloat(page.MarginRight);
    style.Font = page.Font;
    style.FontColor = page.FontColor;
    style.CurveColor = page.CurveColor;
    style.CurveWidth = page.CurveWidth;
    style.Grid = page.Grid;
    return style;
}

ReportData ReportOfFile(const QString &path, const OpenedMeasurement &opened,
                        const ProfileFile &settings)
{
    ReportData data;
    data.Caption = DataFileCaption(path);
    data.DataFileName = QFileInfo(path).absoluteFilePath();
    data.RunStartText = opened.RunStartText;
    data.Description = opened.Description;
    data.Parameters = opened.Report;
    // A negative PointCount counts as zero, and no more points are copied than are stored: a
    // PointCount of 500 with 480 points copies 480.
    const auto count = std::size_t(std::max(0, opened.PointCount));
    data.Points.assign(opened.Points.begin(),
                       opened.Points.begin() +
                           std::ptrdiff_t(std::min(count, opened.Points.size())));
    data.Graph = UnscaledGraph(opened.Limits);
    data.Graph.DampingFactor = opened.DampingFactor;
    // The flags and the scale labels print as the window prints them.
    DataSet flagged;
    // The flags are restored onto a separate DataSet built from the points, so the peaks and
    // flagged-point sections see them while opened stays as it is.
    flagged.Points = opened.Points;
    flagged.PointCount = opened.PointCount;
    RestorePointFlags(flagged, opened.FlagLines);
    data.FlagLine = PointFlagReportLine(flagged);
    data.ScaleLabels =
        settings.ReadBool(kGraphViewSection, kScaleLabelsKey, kScaleLabelsByDefault);
    // The sections this file gives without a window; the study and the fit
    // are made in theirs.
    data.Sections = {PeaksSection(flagged, ShownCycleSetting(settings),
                                  data.Graph.CurrentUnitFactor, data.Parameters.CurrUnit)};
    // Every section FlaggedPointsSection returns is appended, in its order, after the peaks
    // section.
    for (ReportSection &flags : FlaggedPointsSection(flagged))
        data.Sections.push_back(flags);
    // The cell section comes last and depends only on the settings.
    data.Sections.push_back(CellSection(settings));
    return data;
}

bool WriteReportPdf(const ReportData &data, const PageSettings &page, const QString &path,
                    QString *error)
{
    // A stored orientation of 1 gives landscape; any other value gives portrait.
    const auto orientation = page.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The page layout has zero margins; the margins reach the writer through the style instead.
    const ReportPdfResult result =
        WriteReportPdfFile(path, data, StyleOf(page),
                           QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF()));
    // error is written only on failure.
    if (!result.Written)
        *error = result.Error;
    return result.Written;
}

} // namespace redox::cli
