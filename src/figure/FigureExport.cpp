/*
 * Writes a Figure out as PNG, SVG or PDF bytes at a size given in millimetres or inches, and saves
 * them to a file. FigureSize converts to millimetres and pixels; FigureSizeProblem checks the
 * size, and ExportFigure calls it before picking an encoder by format and writing the bytes with
 * WriteFileAtomic. Each encoder draws through DrawFigure with a style from StyleForSize for the
 * physical size, so lines and text scale with it; they differ in the device painted on and its
 * resolution. An empty byte array from an encoder means failure.
 */
#include "figure/FigureExport.h"

#include "common/AtomicWrite.h"
#include "figure/FigurePainter.h"
#include "figure/FigureStyle.h"
#include "figure/PngWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

constexpr double kMmPerInch = 25.4;
// The drawings' own grid: fine enough that a size in mm is kept to a
// hundredth of a millimetre.
constexpr int kDrawingDpi = 2540;

} // namespace

// The suffix is lowercased, so "Plot.PNG" is PNG; any other suffix, or none, gives no format.
std::optional<FigureFormat> FigureFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return FigureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return FigureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return FigureFormat::Pdf;
    return std::nullopt;
}

// PNG is both its own case and the fallback after the switch, so every value gets a suffix.
QString FigureSuffix(FigureFormat format)
{
    switch (format) {
    case FigureFormat::Svg:
        return QStringLiteral("svg");
    case FigureFormat::Pdf:
        return QStringLiteral("pdf");
    case FigureFormat::Png:
        break;
    }
    return QStringLiteral("png");
}

QSizeF FigureSize::Millimetres() const
{
    // Only inches are scaled, by 25.4; any other unit is taken as millimetres. Example: 3.5 in
    // gives 88.9 mm.
    const double f = Units == Unit::Inch ? kMmPerInch : 1.0;
    return QSizeF(Width * f, Height * f);
}

QSize FigureSize::Pixels() const
{
    const QSizeF mm = Millimetres();
    // Pixels are inches times Dpi, rounded: 88.9 mm at 300 dpi is 3.5 * 300 = 1050.
    return QSize(int(std::lround(mm.width() / kMmPerInch * Dpi)),
                 int(std::lround(mm.height() / kMmPerInch * Dpi)));
}

QString FigureSizeProblem(const FigureSize &size, FigureFormat format)
{
    const QSizeF mm = size.Millimetres();
    const auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    // The millimetre range applies to every format; resolution and pixel count are checked only
    // for PNG, since SVG and PDF draw at their own fixed resolutions. An empty string means the
    // size is acceptable.
    if (!within(mm.width(), kLeastFigureMm, kMostFigureMm) ||
        !within(mm.height(), kLeastFigureMm, kMostFigureMm))
        return QStringLiteral("The figure must be between %1 and %2 mm wide and high.")
            .arg(kLeastFigureMm)
            .arg(kMostFigureMm);
    if (format != FigureFormat::Png)
        return {};
    if (!within(size.Dpi, kLeastFigureDpi, kMostFigureDpi))
        return QStringLiteral("The resolution must be between %1 and %2 dpi.")
            .arg(kLeastFigureDpi)
            .arg(kMostFigureDpi);
    const QSize px = size.Pixels();
    if (px.width() > kMaxFigurePixels || px.height() > kMaxFigurePixels)
        return QStringLiteral("The picture would be %1 x %2 pixels; at most %3 pixels a side "
                              "can be written: choose a smaller size or resolution.")
            .arg(px.width())
            .arg(px.height())
            .arg(kMaxFigurePixels);
    return {};
}

namespace
{

// Draws the rows from `top` of the figure's picture into `image`.
void DrawRows(QImage &image, int top, const Figure &figure, const FigureSize &size)
{
    // The band is reused, so it is cleared each time; the whole figure is drawn at full size and
    // shifted up by top, so only rows top onward land in the image.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(0, -top);
    DrawFigure(painter, QRectF(QPointF(0, 0), QSizeF(size.Pixels())), figure,
               StyleForSize(size.Millimetres(), size.Dpi));
}

} // namespace

QImage FigureImage(const Figure &figure, const FigureSize &size)
{
    QImage image(size.Pixels(), QImage::Format_RGB32);
    // There are 0.0254 m to the inch: 300 dpi gives 11811 dots per metre.
    const int dotsPerMetre = int(std::lround(size.Dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    DrawRows(image, 0, figure, size);
    return image;
}

QByteArray FigurePngBytes(const Figure &figure, const FigureSize &size)
{
    // Drawn and encoded a band at a time: one band's memory, used again,
    // costs far less than a picture of hundreds of megabytes filled afresh
    // and read back, even though each band draws the figure again (clipped
    // to it). Measured at 10,000 x 7,087 pixels: 32 MB bands took about
    // half the time of one picture, 2 MB bands twice as long as 32 MB ones.
    constexpr qsizetype kBandBytes = 32 << 20;
    const QSize px = size.Pixels();
    // Rows per band are 32 MiB over 4 bytes a pixel times width, kept between 16 and the picture's
    // height (or 16). Example: 10,000 px wide gives 33554432 / 40000 = 838 rows.
    const int bandRows = int(std::clamp<qsizetype>(kBandBytes / (4 * qsizetype(px.width())), 16,
                                                   std::max(px.height(), 16)));
    QImage band(px.width(), std::min(bandRows, px.height()), QImage::Format_RGB32);
    // A band QImage could not make yields empty bytes, which ExportFigure reports as an encoding
    // failure.
    if (band.isNull())
        return {};
    PngStream png(px, size.Dpi);
    // top steps by the full band height, so the last band can reach past the bottom; only rows
    // still inside the picture are added. Example: 1000 rows in 838-row bands add 838, then 162.
    for (int top = 0; top < px.height(); top += band.height()) {
        DrawRows(band, top, figure, size);
        png.AddRows(band, std::min(band.height(), px.height() - top));
    }
    return png.Finish();
}

QByteArray FigureSvgBytes(const Figure &figure, const FigureSize &size)
{
    const QSizeF mm = size.Millimetres();
    // SVG ignores size.Dpi and uses the 2540 dpi grid, where a millimetre is 100 units: 88.9 mm
    // becomes 8890.
    const QSize px(int(std::lround(mm.width() / kMmPerInch * kDrawingDpi)),
                   int(std::lround(mm.height() / kMmPerInch * kDrawingDpi)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(kDrawingDpi);
    svg.setSize(px);
    // The view box equals the pixel size, so the figure's drawing coordinates are the grid's
    // units.
    svg.setViewBox(QRect(QPoint(0, 0), px));
    svg.setTitle(figure.Title.isEmpty() ? QStringLiteral("Figure") : figure.Title);
    svg.setDescription(QStringLiteral("Written by redoxlab"));
    QPainter painter(&svg);
    DrawFigure(painter, QRectF(QPointF(0, 0), QSizeF(px)), figure,
               StyleForSize(mm, kDrawingDpi));
    // A painter that fails to end leaves the output unusable, so empty bytes signal the failure.
    if (!painter.end())
        return {};
    return bytes;
}

QByteArray FigurePdfBytes(const Figure &figure, const FigureSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // PDF is drawn at a fixed 1200 dpi whatever size.Dpi says.
    pdf.setResolution(1200);
    pdf.setCreator(QStringLiteral("redoxlab"));
    pdf.setTitle(figure.Title);
    const QSizeF mm = size.Millimetres();
    // ExactMatch keeps the page at the figure's exact size rather than a nearby standard page, and
    // zero margins give the whole page to the figure.
    pdf.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(),
                                            QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&pdf);
    // With no margins the paint rectangle is the whole page in device pixels at 1200 dpi.
    const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
    DrawFigure(painter, QRectF(page), figure, StyleForSize(mm, pdf.resolution()));
    if (!painter.end())
        return {};
    return bytes;
}

bool ExportFigure(const QString &path, FigureFormat format, const Figure &figure,
                  const FigureSize &size, QString *error)
{
    // The size is checked before encoding, so a PNG too large is refused before any band is drawn.
    if (const QString problem = FigureSizeProblem(size, format); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    QByteArray bytes;
    switch (format) {
    case FigureFormat::Png:
        bytes = FigurePngBytes(figure, size);
        break;
    case FigureFormat::Svg:
        bytes = FigureSvgBytes(figure, size);
        break;
    case FigureFormat::Pdf:
        bytes = FigurePdfBytes(figure, size);
        break;
    }
    // Any encoder's failure gets the same message; error may be null.
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("The figure could not be encoded.");
        return false;
    }
    // Success and any error message from here come from WriteFileAtomic.
    return WriteFileAtomic(path, bytes, error);
}

} // namespace redox
