/*
 * Tests choosing report sections and laying them out on pages. ParseSectionChoice and
 * SectionChoiceText turn a comma list into flags and back, and ChosenSections filters the
 * available sections. LayoutSections places headings and table cells into pages, measuring text
 * with the given width function.
 */
#include "printing/ReportSections.h"

#include <gtest/gtest.h>

using namespace redox;

namespace
{

TEST(ReportSectionChoice, WordsRoundTripAndUnknownOnesAreNamed)
{
    QStringList unknown;
    // Words match regardless of case and surrounding spaces; empty entries are skipped, and
    // unknown ones are returned rather than rejected.
    const ReportSectionChoice c = ParseSectionChoice(" Peaks, cell,,fits ,flags", &unknown);
    EXPECT_TRUE(c.Peaks && c.Cell && c.Flags);
    EXPECT_FALSE(c.Study || c.Fit);
    EXPECT_EQ(unknown, QStringList{"fits"});
    // The text lists the chosen sections in a fixed order, not the order they were given.
    EXPECT_EQ(SectionChoiceText(c), "peaks,flags,cell");
    EXPECT_EQ(ParseSectionChoice(SectionChoiceText(c)), c);
    EXPECT_FALSE(ParseSectionChoice("").Any());
}

TEST(ReportSectionChoice, OnlyTheChosenSectionsPrintInTheirOrder)
{
    const std::vector<ReportSection> available = {
        {"peaks", "Peaks", {}}, {"study", "Scan-rate study", {}}, {"flags", "Flagged points", {}}};
    ReportSectionChoice choice;
    choice.Flags = choice.Peaks = true;
    // The result keeps the order of the available list, not the order of the choice.
    const auto chosen = ChosenSections(available, choice);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].Title, "Peaks");
    EXPECT_EQ(chosen[1].Title, "Flagged points");
    EXPECT_TRUE(ChosenSections(available, {}).empty());
}

// Ten pixels a character, so widths are easy to follow.
int Width(const QString &text)
{
    return 10 * int(text.size());
}

TEST(ReportSectionLayout, TableCellsStandInColumnsAsWideAsTheirWidestEntry)
{
    const ReportSection s =
        TabTextSection("peaks", "Peaks", "Cycle\tEpa / mV\tipa\r\n1\t443.5\t17.78\r\n12\t\t9\r\n");
    EXPECT_EQ(s.Lines.size(), 3) << "the last line end makes no empty line";
    const SectionPageArea area{100, 50, 1000, 2000, 20, 30, 15};
    const auto pages = LayoutSections({s}, area, Width);
    ASSERT_EQ(pages.size(), 1u);
    const SectionPage &p = pages[0];
    ASSERT_EQ(p.size(), 1u + 3 + 3 + 2); // the heading, then an empty cell is left out
    EXPECT_TRUE(p[0].Heading);
    EXPECT_EQ(p[0].Y, 50);
    // Columns at 100, 100 + 50 + 15 and 165 + 80 + 15.
    for (const PlacedText &t : p) {
        if (t.Heading)
            continue;
        if (t.Text == "Cycle" || t.Text == "1" || t.Text == "12")
            EXPECT_EQ(t.X, 100) << t.Text.toStdString();
        else if (t.Text == "Epa / mV" || t.Text == "443.5")
            EXPECT_EQ(t.X, 165) << t.Text.toStdString();
        else
            EXPECT_EQ(t.X, 260) << t.Text.toStdString();
    }
    // The first table line starts below the 30-pixel heading, at 50 + 30 = 80, and the third at 80
    // + 2 x 20 = 120.
    EXPECT_EQ(p[1].Y, 80);
    EXPECT_EQ(p.back().Y, 120);
}

TEST(ReportSectionLayout, PagesBreakBetweenLinesAndAHeadingNeverEndsAPage)
{
    // A heading takes 30 pixels, a line 20; the margin box runs 50 .. 160.
    const SectionPageArea area{100, 50, 1000, 160, 20, 30, 15};
    const auto check = [&](const std::vector<SectionPage> &pages) {
        for (const SectionPage &page : pages) {
            ASSERT_FALSE(page.empty());
            EXPECT_EQ(page.front().Y, 50) << "each page starts at the top of the margin box";
            for (const PlacedText &t : page)
                EXPECT_LE(t.Y + (t.Heading ? 30 : 20), 160) << t.Text.toStdString();
            EXPECT_FALSE(page.back().Heading) << "a heading stands with its first line";
        }
    };

    ReportSection longer{"cell", "Cell", {}};
    for (int i = 0; i < 6; ++i)
        longer.Lines << QString("line %1").arg(i);
    const auto broken = LayoutSections({longer}, area, Width);
    check(broken);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0].size(), 5u); // the heading and lines 0 .. 3, down to 160
    EXPECT_EQ(broken[1].front().Text, "line 4");

    // After one line the next heading would still fit (120 .. 150), its first
    // line no more: the section starts on a new page.
    const ReportSection shorter{"cell", "Cell", {"line 0"}};
    const ReportSection next{"flags", "Flagged points", {"a", "b"}};
    const auto kept = LayoutSections({shorter, next}, area, Width);
    check(kept);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].front().Text, "Flagged points");
    EXPECT_EQ(kept[1].back().Text, "b");
}

} // namespace
