#pragma once

#include "figure/Figure.h"
#include "graph/FigureExportChoices.h"

#include <QString>
#include <functional>

class QWidget;

namespace redox
{

class Prompter;

// The export of any figure the program draws (the voltammogram, the
// study's plot): the export dialog starting from `choices`, which keep what
// was asked, then the file name; the name's suffix picks the format, a name
// without a known suffix takes the format chosen. `figure` is made once the
// titles are known. False when nothing was written; a failure is told
// through the prompter.
bool ExportFigureAsked(Prompter &prompter, QWidget *parent, const QString &folder,
                       FigureExportChoices &choices,
                       const std::function<Figure(const FigureTitles &)> &figure);

// The figure on the clipboard as an SVG and a PDF drawing of `size` and a
// picture of that size at print resolution, at most 4000 pixels a side.
void CopyFigure(const Figure &figure, const FigureSize &size);

// The size of the picture CopyFigure puts on the clipboard.
FigureSize CopiedPictureSize(const FigureSize &size);

} // namespace redox
