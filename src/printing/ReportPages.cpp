/*
 * Draws every page of the report after the first. DrawReportPages measures the device, lets
 * DrawReport draw the first page, then passes the sections to DrawSectionPages with a callback
 * that starts a new device page. DrawSectionPages builds a heading font and a body font, turns the
 * margin box and their metrics into a SectionPageArea, asks LayoutSections where each text goes,
 * and paints the texts page by page.
 */
#include "printing/ReportPages.h"

#include "common/NumberText.h"
#include "printing/PageSettings.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace redox
{

namespace
{

// Returns a copy of the font at the given pixel height, never below 1 px, with boldness set as
// asked and italic, underline and strike-out cleared.
QFont Sized(QFont font, int pixels, bool bold)
{
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

void DrawSectionPages(QPainter &painter, const PrinterMetrics &metrics,
                      const std::vector<ReportSection> &sections, const ReportStyle &style,
                      const std::function<void()> &newPage)
{
    if (sections.empty())
        return;
    const PageGeometry g = ComputePageGeometry(metrics, style.Margins, 0, 1, 0, 1);
    const int h = FontPixelHeight(FontPointSize(style.Font), metrics.DpiY);
    const QFont heading = Sized(style.Font, h, true);
    // The body is four fifths of the heading height, so a 50 px heading gives 40 px body text.
    const QFont body = Sized(style.Font, h * 4 / 5, style.Font.bold());
    const QFontMetrics bodyMetrics(body, painter.device());
    SectionPageArea area;
    area.Left = g.L;
    area.Top = g.T;
    area.Right = g.PW - g.R;
    area.Bottom = g.PH - g.B;
    // Lines advance 10% more than the body font's height, and at least 1 px, so the layout always
    // moves down.
    area.LineHeight = std::max(1, int(Round(1.1 * bodyMetrics.height())));
    area.HeadingHeight = int(Round(1.5 * QFontMetrics(heading, painter.device()).height()));
    area.ColumnGap = bodyMetrics.horizontalAdvance(QStringLiteral("MM"));
    const auto pages = LayoutSections(sections, area, [&](const QString &text) {
        return bodyMetrics.horizontalAdvance(text);
    });

    for (const SectionPage &page : pages) {
        // A new page is started before each section page, because the first page drawn by
        // DrawReport is already in use.
        newPage();
        painter.save();
        // A table wider than the page is cut at the margin, as the first
        // page's text is.
        painter.setClipRect(QRect(QPoint(area.Left, 0), QPoint(area.Right - 1, g.PH - 1)));
        for (const PlacedText &text : page) {
            painter.setFont(text.Heading ? heading : body);
            painter.setPen(text.Heading ? QColor(Qt::black) : style.FontColor);
            // PlacedText holds the text's top edge, but drawText takes a baseline, so the current
            // font's ascent is added.
            painter.drawText(QPoint(text.X, text.Y + painter.fontMetrics().ascent()), text.Text);
        }
        painter.restore();
    }
}

ReportOutcome DrawReportPages(QPainter &painter, QPagedPaintDevice &device, const ReportData &data,
                              const ReportStyle &style, ReportProgress *progress)
{
    const PrinterMetrics metrics = MetricsOfDevice(device);
    const ReportOutcome outcome = DrawReport(painter, metrics, data, style, progress);
    DrawSectionPages(painter, metrics, data.Sections, style, [&device] { device.newPage(); });
    return outcome;
}

} // namespace redox
