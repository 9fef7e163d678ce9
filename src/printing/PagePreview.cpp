/*
 * Maps paper size and margins in centimetres onto a fixed preview sheet, scaling each axis on its
 * own, then places the frame, grid, title rule, curve sample and labels inside the scaled margin
 * box. Every derived size goes through SafeRound, so a zero paper size yields a zero-sized margin
 * box rather than an overflow.
 */
#include "printing/PagePreview.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cmath>

namespace redox
{

namespace
{

// Typed margins may be absurd or the printer may report no paper at all;
// the preview then shows degenerate shapes rather than overflowing.
int SafeRound(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamping before the conversion keeps the result inside int's range.
    return int(Round(std::clamp(value, -1e6, 1e6)));
}

} // namespace

PreviewLayout ComputePreview(const PreviewInput &in)
{
    PreviewLayout p;
    // Landscape swaps the sheet's width and height and moves it to stay inside the group.
    p.Sheet = in.Landscape ? QRect(16, 50, 180, 128) : QRect(40, 24, 128, 180);
    const double ws = p.Sheet.width();
    const double hs = p.Sheet.height();
    const double pw = in.PaperWidth;
    const double ph = in.PaperHeight;
    const PageMargins &m = in.Margins;

    // Example: sheet 128 wide, paper 21 cm, left margin 2 cm gives 128 * 2 / 21, about 12 pixels.
    const int boxLeft = SafeRound(ws * m.Left / pw);
    const int boxWidth = SafeRound((pw - m.Left - m.Right) * ws / pw);
    const int boxTop = SafeRound(hs * m.Top / ph);
    const int boxHeight = SafeRound((ph - m.Top - m.Bottom) * hs / ph);
    p.MarginBox = QRect(boxLeft, boxTop, boxWidth, boxHeight);

    const int frameHeight = boxHeight / 2;
    // The frame fills the lower half of the margin box, its bottom on the box's bottom.
    const int frameTop = boxTop + boxHeight - frameHeight;
    p.Frame = QRect(boxLeft, frameTop, boxWidth, frameHeight);

    const int rowHeight = SafeRound(frameHeight / 5.0);
    // The grid marks the second and fourth fifth of the frame, as rows here and as columns below.
    p.Grid[0] = QRect(boxLeft, frameTop + rowHeight, boxWidth, rowHeight);
    p.Grid[1] = QRect(boxLeft, frameTop + 3 * rowHeight, boxWidth, rowHeight);
    const int columnWidth = SafeRound(boxWidth / 5.0);
    p.Grid[2] = QRect(boxLeft + columnWidth, frameTop, columnWidth, frameHeight);
    p.Grid[3] = QRect(boxLeft + 3 * columnWidth, frameTop, columnWidth, frameHeight);

    // The point size is used directly as a pixel offset below the box top.
    p.TitleRule = QRect(boxLeft, boxTop + in.FontPointSize, boxWidth, 1);

    p.Curve = QRect(boxLeft + 1, frameTop + SafeRound(frameHeight * 0.3), SafeRound(boxWidth * 0.8),
                    in.CurveSampleHeight);

    p.TitlePointSize = SafeRound(in.FontPointSize / 2.0) + 1;
    p.TitlePos = QPoint(boxLeft + 1, boxTop + 1);
    p.TitleWidth = boxWidth - 2;

    p.DescriptionPointSize = SafeRound(in.FontPointSize / 2.0);
    p.DescriptionPos = QPoint(boxLeft + 1, boxTop + SafeRound(boxHeight * 0.2));
    p.DescriptionWidth = boxWidth - 2;
    return p;
}

} // namespace redox
