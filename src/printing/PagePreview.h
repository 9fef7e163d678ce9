#pragma once

#include "printing/PageGeometry.h"

#include <QRect>
#include <array>

namespace redox
{

// Where the page setup dialog places the shapes of its page preview. The
// sheet is in the coordinates of the " Page " group, everything else in the
// sheet's own coordinates.
struct PreviewLayout {
    QRect Sheet;               // Panel1
    QRect MarginBox;           // Shape5
    QRect Frame;               // Shape6
    std::array<QRect, 4> Grid; // Shape1 .. Shape4
    QRect TitleRule;           // Shape7, one pixel high
    QRect Curve;               // CLine
    QPoint TitlePos;           // Label8
    int TitleWidth = 0;
    int TitlePointSize = 0;
    QPoint DescriptionPos; // Label5
    int DescriptionWidth = 0;
    int DescriptionPointSize = 0;
};

struct PreviewInput {
    bool Landscape = false;
    double PaperWidth = 0;  // cm
    double PaperHeight = 0; // cm
    PageMargins Margins;
    int FontPointSize = 12; // the report font
    int CurveSampleHeight = 3;
};

PreviewLayout ComputePreview(const PreviewInput &input);

} // namespace redox
