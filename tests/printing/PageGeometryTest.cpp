/*
 * Checks the page arithmetic in pixels, and each expected number is the arithmetic the code must
 * reproduce, so a change to rounding shows up here first. ComputePageGeometry turns printer
 * metrics and margins in centimetres into offsets, margins inside the printable area and axis
 * scales. FontPixelHeight and the paper-size text convert between points, pixels and centimetres.
 * MetricsOfDevice reads the metrics of a real QPdfWriter. ComputePreview lays out the small sheet
 * shown on screen.
 */
#include "printing/PageGeometry.h"
#include "printing/PagePreview.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace redox;

namespace
{

// One row of the geometry table: its inputs, then the exact integers expected back in the
// same-named PageGeometry fields.
struct GeometryCase {
    const char *name;
    PrinterMetrics metrics;
    PageMargins margins;
    int offX, offY, L, R, T, B, G;
};

} // namespace

TEST(PageGeometry, MarginsAreMeasuredFromThePaperEdge)
{
    // Each expected margin is the margin in cm × dpi / 2.54, rounded, less the border on that
    // side. With equal borders, 2.0 / 2.54 × 600 = 472.4 → 472, and 472 − 100 = 372. With an odd
    // border, 4961 − 4760 = 201 and both sides get 100. When the offsets are known, the right
    // border is 4960 − 4760 − 50 = 150, giving R = 322, and the bottom border is 7016 − 6816 − 20
    // = 180, giving B = 292. In the 300x600 row, the left margin uses 300 px/in: 118 − 40 = 78.
    const std::vector<GeometryCase> cases = {
        // 600 px/in, 100-pixel border on every side, 2.0 cm margins.
        {"equal borders",
         {4960, 7016, 4760, 6816, 600, 600},
         {2.0, 2.0, 2.0, 2.0},
         100,
         100,
         372,
         372,
         372,
         372,
         3408},
        // An odd border is split with the smaller half on both sides.
        {"odd border",
         {4961, 7017, 4760, 6816, 600, 600},
         {2.0, 2.0, 2.0, 2.0},
         100,
         100,
         372,
         372,
         372,
         372,
         3408},
        // A printer that tells its real offsets: each margin loses its own border.
        {"offsets known",
         {4960, 7016, 4760, 6816, 600, 600, 50, 20},
         {2.0, 2.0, 2.0, 2.0},
         50,
         20,
         422,
         322,
         452,
         292,
         3488},
        // Different margins and resolutions across and down.
        {"300x600",
         {2480, 7016, 2400, 6816, 300, 600},
         {1.0, 3.0, 2.0, 1.0},
         40,
         100,
         78,
         314,
         372,
         136,
         3526},
        // Margins inside the unprintable border reach beyond the printable area.
        {"margins too small",
         {4960, 7016, 4760, 6816, 600, 600},
         {0, 0, 0, 0},
         100,
         100,
         -100,
         -100,
         -100,
         -100,
         3408},
    };
    for (const auto &c : cases) {
        // Labels any failure with the row's name, so a mismatch points to its case.
        SCOPED_TRACE(c.name);
        // The axis ranges are −0.5 .. 1.0 across, 1.5 wide, and −2e-5 .. 2e-5 down, 4e-5 tall. The
        // scales checked below are pixels per unit. The vertical one uses only half the height
        // left between the margins. With equal borders, the horizontal scale is (4760 − 744) / 1.5
        // ≈ 2677.3.
        const PageGeometry g = ComputePageGeometry(c.metrics, c.margins, -0.5, 1.0, -2e-5, 2e-5);
        EXPECT_EQ(g.offX, c.offX);
        EXPECT_EQ(g.offY, c.offY);
        EXPECT_EQ(g.L, c.L);
        EXPECT_EQ(g.R, c.R);
        EXPECT_EQ(g.T, c.T);
        EXPECT_EQ(g.B, c.B);
        // In every row, the expected G equals (PrintableHeight + T − B) / 2. For example, (6816 +
        // 452 − 292) / 2 = 3488.
        EXPECT_EQ(g.G, c.G);
        EXPECT_DOUBLE_EQ(g.HorizontalScale, (c.metrics.PrintableWidth - c.L - c.R) / 1.5);
        EXPECT_DOUBLE_EQ(g.VerticalScale, 0.5 * (c.metrics.PrintableHeight - c.T - c.B) / 4e-5);
    }
}

TEST(PageGeometry, FontHeightsAndPaperSizeText)
{
    // Points become pixels as points / 72 × dpi, rounded. 9 pt at 600 is exactly 75, while 10 pt
    // at 300 is 41.67 and must round up to 42.
    EXPECT_EQ(FontPixelHeight(9, 600), 75);
    EXPECT_EQ(FontPixelHeight(12, 600), 100);
    EXPECT_EQ(FontPixelHeight(10, 300), 42); // 41.67
    EXPECT_EQ(FontPixelHeight(11, 72), 11);

    // 4960 px / 600 × 2.54 = 20.997 cm and 7016 px gives 29.70 cm, so the one-decimal text reads
    // 21.0 x 29.7. The landscape metrics must simply swap the two.
    const PrinterMetrics a4{4960, 7016, 4760, 6816, 600, 600};
    EXPECT_EQ(PaperSizeText(PaperWidthCm(a4), PaperHeightCm(a4)), "21.0 x 29.7 cm");
    const PrinterMetrics a4Landscape{7016, 4960, 6816, 4760, 600, 600};
    EXPECT_EQ(PaperSizeText(PaperWidthCm(a4Landscape), PaperHeightCm(a4Landscape)),
              "29.7 x 21.0 cm");
    // All-zero metrics, as with no printer, must still yield zeros in the text.
    const PrinterMetrics noPrinter{};
    EXPECT_EQ(PaperSizeText(PaperWidthCm(noPrinter), PaperHeightCm(noPrinter)), "0.0 x 0.0 cm");
}

TEST(PageGeometry, MetricsOfAPdfPageIncludeItsBorder)
{
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath("m.pdf"));
    // At 600 px/in, margins of 36, 72, 108 and 144 pt are 300, 600, 900 and 1200 px. The checks
    // below expect these as the offsets on the left and top, and as the border left over on the
    // right and bottom.
    writer.setResolution(600);
    // Margins in points: 72 points are 600 pixels here.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(36, 72, 108, 144), QPageLayout::Point));
    const PrinterMetrics m = MetricsOfDevice(writer);
    EXPECT_EQ(m.DpiX, 600);
    EXPECT_EQ(m.DpiY, 600);
    // The physical size is allowed ±3 px because A4's 210 × 297 mm does not land on whole pixels
    // at 600 px/in.
    EXPECT_NEAR(m.PhysicalWidth, 4960, 3);
    EXPECT_NEAR(m.PhysicalHeight, 7016, 3);
    EXPECT_EQ(m.OffsetLeft, 300);
    EXPECT_EQ(m.OffsetTop, 600);
    EXPECT_NEAR(m.PhysicalWidth - m.PrintableWidth - m.OffsetLeft, 900, 1);
    EXPECT_NEAR(m.PhysicalHeight - m.PrintableHeight - m.OffsetTop, 1200, 1);
}

TEST(PagePreview, ShapesFollowTheMarginsOnBothOrientations)
{
    PreviewInput portrait;
    portrait.PaperWidth = 4960 * 2.54 / 600;
    portrait.PaperHeight = 7016 * 2.54 / 600;
    portrait.FontPointSize = 12;
    portrait.CurveSampleHeight = 3;
    // The margin box lies 12 px inside the 128 × 180 sheet, so it is 128 − 24 = 104 wide. The
    // frame is the box's lower half: 156 / 2 = 78 high, starting at 12 + 78 = 90. The grid bands
    // fall at fifths of the frame: 78 / 5 ≈ 16 down and 104 / 5 ≈ 21 across.
    const PreviewLayout p = ComputePreview(portrait);
    EXPECT_EQ(p.Sheet, QRect(40, 24, 128, 180));
    EXPECT_EQ(p.MarginBox, QRect(12, 12, 104, 156));
    EXPECT_EQ(p.Frame, QRect(12, 90, 104, 78));
    EXPECT_EQ(p.Grid[0], QRect(12, 106, 104, 16));
    EXPECT_EQ(p.Grid[1], QRect(12, 138, 104, 16));
    EXPECT_EQ(p.Grid[2], QRect(33, 90, 21, 78));
    EXPECT_EQ(p.Grid[3], QRect(75, 90, 21, 78));
    // The title rule sits one font size (12) below the margin box's top. Title and description
    // start one pixel inside the box, 104 − 2 = 102 wide.
    EXPECT_EQ(p.TitleRule, QRect(12, 24, 104, 1));
    EXPECT_EQ(p.Curve, QRect(13, 113, 83, 3));
    EXPECT_EQ(p.TitlePos, QPoint(13, 13));
    EXPECT_EQ(p.TitleWidth, 102);
    EXPECT_EQ(p.DescriptionPos, QPoint(13, 43));
    EXPECT_EQ(p.DescriptionWidth, 102);

    PreviewInput landscape = portrait;
    landscape.Landscape = true;
    std::swap(landscape.PaperWidth, landscape.PaperHeight);
    // Landscape swaps the paper sizes and keeps the same proportions. The frame is 104 / 2 = 52
    // high, starting at 12 + 52 = 64, and the bands are 52 / 5 ≈ 10 and 156 / 5 ≈ 31.
    const PreviewLayout l = ComputePreview(landscape);
    EXPECT_EQ(l.Sheet, QRect(16, 50, 180, 128));
    EXPECT_EQ(l.MarginBox, QRect(12, 12, 156, 104));
    EXPECT_EQ(l.Frame, QRect(12, 64, 156, 52));
    EXPECT_EQ(l.Grid[0], QRect(12, 74, 156, 10));
    EXPECT_EQ(l.Grid[1], QRect(12, 94, 156, 10));
    EXPECT_EQ(l.Grid[2], QRect(43, 64, 31, 52));
    EXPECT_EQ(l.Grid[3], QRect(105, 64, 31, 52));
}

TEST(PagePreview, TitleAndDescriptionSizesRoundHalfToEven)
{
    struct Case {
        int font, title, description;
    };
    // Each row gives a base font size and the title and description point sizes it must produce.
    // Font 1 must leave a description size of 0.
    const std::vector<Case> cases = {{9, 5, 4}, {11, 7, 6}, {12, 7, 6}, {13, 7, 6}, {1, 1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.font);
        PreviewInput in;
        in.PaperWidth = 21.0;
        in.PaperHeight = 29.7;
        in.FontPointSize = c.font;
        const PreviewLayout p = ComputePreview(in);
        EXPECT_EQ(p.TitlePointSize, c.title);
        EXPECT_EQ(p.DescriptionPointSize, c.description);
        EXPECT_EQ(p.TitleRule.top(), p.MarginBox.top() + c.font);
    }
}

TEST(PagePreview, MarginsBeyondThePaperOrNoPaperDoNotBreakThePreview)
{
    PreviewInput huge;
    huge.PaperWidth = 21.0;
    huge.PaperHeight = 29.7;
    // A margin of 1e300 cm must leave the sheet at its usual portrait rectangle, even though the
    // margin box goes negative.
    huge.Margins = {15.0, 15.0, 1e300, 0};
    const PreviewLayout p = ComputePreview(huge);
    EXPECT_LT(p.MarginBox.width(), 0); // nothing checks them, as before
    EXPECT_EQ(p.Sheet, QRect(40, 24, 128, 180));

    PreviewInput none; // a printer that reports no paper
    const PreviewLayout n = ComputePreview(none);
    // With no paper size at all, the margin box must collapse to an empty rectangle at the origin.
    EXPECT_EQ(n.MarginBox, QRect(0, 0, 0, 0));
}
