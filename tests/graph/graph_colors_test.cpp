/*
 * Exercises the graph colours dialog against an INI profile in a temporary directory. The tests
 * cover defaults for an absent file, parsing of stored values, and cancelled and chosen colours
 * fed through a fake prompter. They also cover the save and reload round trip and the OK button.
 * Each dialog is built from the same path, so what one writes, the next construction reads.
 */
#include "common/ProfileFile.h"
#include "graph/ui/ColorShape.h"
#include "graph/ui/TGColors.h"
#include "support/FakePrompter.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace redox
{
namespace
{

class GraphColorsDialog : public ::testing::Test
{
  protected:
    // Each test gets a fresh temporary directory, so the file is absent unless the test writes it.
    QString Path() const { return dir.filePath("redoxlab.ini"); }
    void WriteFile(const QByteArray &text)
    {
        QFile f(Path());
        // A failed ASSERT here returns only from this helper, not from the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
    test::FakePrompter prompter;
};

TEST_F(GraphColorsDialog, ColoursOfAMissingFileAreBlueRedAndWhite)
{
    TGColors colors(Path(), prompter);
    EXPECT_EQ(colors.windowTitle(), "Graph colors");
    EXPECT_EQ(colors.Colors().CurrentLine, QColor(0, 0, 255));
    EXPECT_EQ(colors.Colors().AdditionalLine, QColor(255, 0, 0));
    EXPECT_EQ(colors.Colors().Background, QColor(255, 255, 255));
}

TEST_F(GraphColorsDialog, ColoursAreReadAsBlueGreenRedAndMalformedOnesGiveTheDefault)
{
    // Values are blue-green-red. 65280 is 0x00FF00, green. $000080 puts 128 in the red byte.
    // "green" is no number, so the default red stays.
    WriteFile("[Graph setup]\r\nC line color=65280\r\nP line color=green\r\n"
              "Bkg color=$000080\r\n");
    TGColors colors(Path(), prompter);
    EXPECT_EQ(colors.Colors().CurrentLine, QColor(0, 255, 0));
    EXPECT_EQ(colors.Colors().AdditionalLine, QColor(255, 0, 0));
    EXPECT_EQ(colors.Colors().Background, QColor(128, 0, 0));
}

TEST_F(GraphColorsDialog, CancellingTheColourDialogLeavesTheColour)
{
    TGColors colors(Path(), prompter);
    for (QPushButton *button : {colors.Button2, colors.Button3, colors.Button4}) {
        const GraphColors before = colors.Colors();
        // An empty answer makes the fake prompter act as if the colour dialog were cancelled.
        prompter.colors.push_back(std::nullopt);
        button->click();
        EXPECT_EQ(colors.Colors().CurrentLine, before.CurrentLine);
        EXPECT_EQ(colors.Colors().AdditionalLine, before.AdditionalLine);
        EXPECT_EQ(colors.Colors().Background, before.Background);
    }
}

TEST_F(GraphColorsDialog, ChosenColoursShowInThePreviewAndAreSavedAndRestored)
{
    {
        TGColors colors(Path(), prompter);
        // The queued answers are used in click order, one for each button below.
        prompter.colors = {QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90)};
        colors.Button2->click();
        colors.Button3->click();
        colors.Button4->click();
        EXPECT_EQ(colors.CLine->PenColor(), QColor(10, 20, 30));
        EXPECT_EQ(colors.CLine->BrushColor(), QColor(10, 20, 30));
        EXPECT_EQ(colors.PLine->PenColor(), QColor(40, 50, 60));
        EXPECT_EQ(colors.Bkg->BrushColor(), QColor(70, 80, 90));
        ProfileFile file(Path());
        colors.WriteSettings(file);
        ASSERT_TRUE(file.UpdateFile());
    }
    // The first dialog and profile were destroyed at the closing brace, so these values come from
    // disk.
    const ProfileFile file(Path());
    // 1971210 is 0x1E140A: red 10 in the low byte, green 20, blue 30 in the high byte.
    EXPECT_EQ(file.ReadString("Graph setup", "C line color", ""), "1971210");
    TGColors again(Path(), prompter);
    EXPECT_EQ(again.Colors().CurrentLine, QColor(10, 20, 30));
    EXPECT_EQ(again.Colors().AdditionalLine, QColor(40, 50, 60)) << "saved although never drawn";
    EXPECT_EQ(again.Colors().Background, QColor(70, 80, 90));
}

TEST_F(GraphColorsDialog, OkClosesTheDialogAccepted)
{
    TGColors colors(Path(), prompter);
    colors.show();
    colors.Button1->click();
    EXPECT_EQ(colors.result(), QDialog::Accepted);
    EXPECT_FALSE(colors.isVisible());
}

} // namespace
} // namespace redox
