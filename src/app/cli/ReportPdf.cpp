#include "app/cli/ReportPdf.h"

#include "common/NumberText.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace redox::cli
{

namespace
{

// Line widths are counted in printer pixels; a PDF has none, so it is laid
// out as a 300 dpi printer would print it, the same as from the window.
constexpr int kPdfResolution = 300;

} // namespace

ReportStyle StyleOf(const PageSettings &page)
{
    ReportStyle style;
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

bool WriteReportPdf(const ReportData &data, const PageSettings &page, const QString &path,
                    QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Unable to write to %1: %2").arg(path, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(data.Caption);
        writer.setCreator(QStringLiteral("Cyclic voltammetry"));
        writer.setResolution(kPdfResolution);
        const auto orientation =
            page.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            *error = QStringLiteral("Unable to write to %1").arg(path);
            return false;
        }
        DrawReport(painter, MetricsOfDevice(writer), data, StyleOf(page));
        painter.end();
    }
    if (!file.commit()) {
        *error = QStringLiteral("Unable to write to %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace redox::cli
