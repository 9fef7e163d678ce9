#pragma once

#include "figure/Figure.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

namespace redox
{

enum class FigureFormat { Png, Svg, Pdf };

// The format a file name's suffix asks for; nothing for another suffix.
std::optional<FigureFormat> FigureFormatOf(const QString &path);
QString FigureSuffix(FigureFormat format);

// A figure's physical size and, for a picture, its resolution.
struct FigureSize {
    enum class Unit { Mm, Inch };
    double Width = 160, Height = 110; // in Unit
    Unit Units = Unit::Mm;
    int Dpi = 300;

    QSizeF Millimetres() const;
    QSize Pixels() const; // at Dpi
    bool operator==(const FigureSize &) const = default;
};

// Limits of what an export accepts: a picture's side in pixels and a
// drawing's side in millimetres.
inline constexpr int kMaxFigurePixels = 20000;
inline constexpr double kLeastFigureMm = 20, kMostFigureMm = 2000;
inline constexpr int kLeastFigureDpi = 30, kMostFigureDpi = 2400;

// Why the size cannot be exported in that format; empty when it can.
QString FigureSizeProblem(const FigureSize &size, FigureFormat format);

// The figure as a picture of Pixels(), with text and lines for its
// physical size; the PNG records the resolution.
QImage FigureImage(const Figure &figure, const FigureSize &size);
QByteArray FigurePngBytes(const Figure &figure, const FigureSize &size);
// A drawing that states its physical size: the SVG in mm, the PDF a page of
// that size.
QByteArray FigureSvgBytes(const Figure &figure, const FigureSize &size);
QByteArray FigurePdfBytes(const Figure &figure, const FigureSize &size);

// Writes the figure through a temporary file, so a refused or failed
// export leaves an existing file as it was. False with why.
bool ExportFigure(const QString &path, FigureFormat format, const Figure &figure,
                  const FigureSize &size, QString *error);

} // namespace redox
