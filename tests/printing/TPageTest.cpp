/*
 * Tests the print dialog TPage, driven through its slots and through child widgets found by object
 * name. Each page reads and writes its settings in a file in a fresh temporary directory. A
 * FakePrompter supplies queued answers to the colour and font dialogs, where an empty entry stands
 * for a cancelled dialog. The preview is a scaled picture of the sheet: a panel for the paper, a
 * shape for the margin box, and shapes and labels for grid, title and description, whose geometry
 * follows orientation, margins and font.
 */
#include "printing/ui/TPage.h"
#include "common/ProfileFile.h"
#include "printing/ui/PreviewShape.h"
#include "support/FakePrompter.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace redox;
using redox::test::FakePrompter;

namespace
{

class PageDialog : public ::testing::Test
{
  protected:
    QString settingsPath() const { return dir.filePath("redoxlab.ini"); }

    // Panel1Click comes after the printer changes, and the tests expect the labels and preview to
    // show this sheet after it.
    std::unique_ptr<TPage> makePage()
    {
        auto page = std::make_unique<TPage>(settingsPath(), prompter);
        // A known sheet whatever printer the machine has: A4 at 600 px/in.
        page->Printer().setOutputFormat(QPrinter::PdfFormat);
        page->Printer().setPageSize(QPageSize(QPageSize::A4));
        page->Printer().setResolution(600);
        page->Panel1Click();
        return page;
    }

    // A missing child records a failure naming it and returns null.
    template <typename T> static T *child(TPage &page, const char *name)
    {
        T *w = page.findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir dir;
    FakePrompter prompter;
};

} // namespace

TEST_F(PageDialog, ShowsPrinterAndPaperAndTurnsWithTheOrientation)
{
    auto page = makePage();
    EXPECT_EQ(page->windowTitle(), "Print report");
    EXPECT_EQ(child<QLabel>(*page, "Label2")->text(), "PDF file");
    EXPECT_EQ(child<QLabel>(*page, "Label7")->text(), "21.0 x 29.7 cm");
    // In portrait the panel is 128 x 180, and the margin box is inset by Round(128 x 2 / 20.99) =
    // 12 across and Round(180 x 2 / 29.7) = 12 down, leaving 104 x 156.
    EXPECT_EQ(child<QFrame>(*page, "Panel1")->geometry(), QRect(40, 24, 128, 180));
    EXPECT_EQ(child<PreviewShape>(*page, "Shape5")->geometry(), QRect(12, 12, 104, 156));

    page->LandscapeButton->click();
    EXPECT_EQ(page->Printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(page->OrientationIndex(), 1);
    EXPECT_EQ(child<QLabel>(*page, "Label7")->text(), "29.7 x 21.0 cm");
    EXPECT_EQ(child<QFrame>(*page, "Panel1")->geometry(), QRect(16, 50, 180, 128));
    EXPECT_EQ(child<PreviewShape>(*page, "Shape6")->geometry(), QRect(12, 64, 156, 52));

    page->PortraitButton->click();
    EXPECT_EQ(page->Printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(child<QLabel>(*page, "Label7")->text(), "21.0 x 29.7 cm");
}

TEST_F(PageDialog, MarginEditsReshapeThePreviewAndTheReport)
{
    auto page = makePage();
    child<QLineEdit>(*page, "Left")->setText("5.25");
    // An empty field counts as a zero margin, so the box then touches the panel's top edge.
    child<QLineEdit>(*page, "Top")->setText("");
    // Left 5.25 cm of 21.0: Round(128 x 5.25 / 20.99) = 32.
    const QRect box = child<PreviewShape>(*page, "Shape5")->geometry();
    EXPECT_EQ(box.left(), 32);
    EXPECT_EQ(box.top(), 0);
    const ReportStyle style = page->Style();
    EXPECT_DOUBLE_EQ(style.Margins.Left, 5.25);
    EXPECT_DOUBLE_EQ(style.Margins.Top, 0.0);
    // Fields left untouched keep their 2.0 cm default.
    EXPECT_DOUBLE_EQ(style.Margins.Right, 2.0);
}

TEST_F(PageDialog, UncheckingTheGridHidesTheGridShapes)
{
    auto page = makePage();
    for (const char *name : {"Shape1", "Shape2", "Shape3", "Shape4"})
        EXPECT_FALSE(child<PreviewShape>(*page, name)->isHidden()) << name;
    child<QCheckBox>(*page, "Grid")->click();
    for (const char *name : {"Shape1", "Shape2", "Shape3", "Shape4"})
        EXPECT_TRUE(child<PreviewShape>(*page, name)->isHidden()) << name;
    EXPECT_FALSE(page->Style().Grid);
}

TEST_F(PageDialog, CancelledColourDialogKeepsTheCurveColour)
{
    auto page = makePage();
    PreviewShape *sample = child<PreviewShape>(*page, "CLine");
    // The first answer cancels, so the colour stays the default blue. The second is taken and
    // shows in both the pen and the brush of the sample line.
    prompter.colors = {std::nullopt, QColor(0, 128, 0)};
    page->CLineMouseDown();
    EXPECT_EQ(page->CurveColor(), QColor(0, 0, 255));
    page->CLineMouseDown();
    EXPECT_EQ(sample->pen().color(), QColor(0, 128, 0));
    EXPECT_EQ(sample->brush().color(), QColor(0, 128, 0));
    EXPECT_EQ(page->Style().CurveColor, QColor(0, 128, 0));
}

TEST_F(PageDialog, NinePointFontGivesFivePointTitleAndFourPointDescription)
{
    auto page = makePage();
    QFont nine("DejaVu Sans");
    nine.setPointSize(9);
    nine.setBold(true);
    prompter.fonts = {nine};
    page->Button1Click();
    const QLabel *title = child<QLabel>(*page, "Label8");
    const QLabel *description = child<QLabel>(*page, "Label5");
    // The preview scales the chosen font down: the title becomes smaller and regular, while the
    // description becomes smaller and keeps the font's bold.
    EXPECT_EQ(title->font().pointSize(), 5);
    EXPECT_FALSE(title->font().bold());
    EXPECT_EQ(description->font().pointSize(), 4);
    EXPECT_TRUE(description->font().bold());
    const QRect box = child<PreviewShape>(*page, "Shape5")->geometry();
    EXPECT_EQ(child<PreviewShape>(*page, "Shape7")->geometry().top(), box.top() + 9);
    EXPECT_EQ(title->geometry().topLeft(), box.topLeft() + QPoint(1, 1));
    EXPECT_EQ(page->Style().Font.pointSize(), 9);

    prompter.fonts = {std::nullopt}; // cancelled: the font stays
    page->Button1Click();
    EXPECT_EQ(page->ReportFont().pointSize(), 9);
}

TEST_F(PageDialog, PrinterSetupPassesItsOrientationToTheRadioGroup)
{
    auto page = makePage();
    page->Printer().setPageOrientation(QPageLayout::Landscape); // as chosen in the dialog
    // Button4 is followed by the radio group and the preview panel, both of which must take the
    // printer's landscape orientation.
    page->Button4Click();
    EXPECT_EQ(page->OrientationIndex(), 1);
    EXPECT_EQ(child<QFrame>(*page, "Panel1")->geometry(), QRect(16, 50, 180, 128));
}

TEST_F(PageDialog, SettingsSurviveAProgramRestart)
{
    {
        auto page = makePage();
        page->LandscapeButton->click();
        page->Top->setText("1.0");
        page->Bottom->setText("1.5");
        page->Left->setText("2.5");
        page->Right->setText("3");
        page->CWidth->setValue(7);
        page->Grid->setChecked(false);
        QFont font("DejaVu Serif");
        font.setPointSize(14);
        font.setItalic(true);
        prompter.fonts = {font};
        // Font and colour arrive through the prompter's queues, as they would from the dialogs.
        page->Button1Click();
        prompter.colors = {QColor(1, 2, 3)};
        page->CLineMouseDown();
        // The settings go to the same file the next page reads, and UpdateFile must report
        // success.
        ProfileFile file(settingsPath());
        page->WriteSettings(file);
        ASSERT_TRUE(file.UpdateFile());
    }
    // The page is built directly rather than through makePage, so every value checked comes from
    // construction and the stored file, not from the fixture's printer setup.
    auto page = std::make_unique<TPage>(settingsPath(), prompter);
    EXPECT_EQ(page->OrientationIndex(), 1);
    EXPECT_EQ(page->Printer().pageLayout().orientation(), QPageLayout::Landscape)
        << "the stored orientation reaches the printer at start-up";
    EXPECT_EQ(page->Top->text(), "1.0");
    EXPECT_EQ(page->Bottom->text(), "1.5");
    EXPECT_EQ(page->Left->text(), "2.5");
    EXPECT_EQ(page->Right->text(), "3");
    EXPECT_EQ(page->CWidth->value(), 7);
    EXPECT_FALSE(page->Grid->isChecked());
    EXPECT_EQ(page->ReportFont().family(), "DejaVu Serif");
    EXPECT_EQ(page->ReportFont().pointSize(), 14);
    EXPECT_TRUE(page->ReportFont().italic());
    // Bold must read back as off, as it was stored.
    EXPECT_FALSE(page->ReportFont().bold());
    EXPECT_EQ(page->CurveColor(), QColor(1, 2, 3));
    EXPECT_EQ(page->Label2->text(), "PDF file");
}

TEST_F(PageDialog, PrintAndCancelButtonsCloseTheDialog)
{
    auto page = makePage();
    // Button2 is the default button and accepts; Button3 rejects, and result() reflects the last
    // click.
    EXPECT_TRUE(page->Button2->isDefault());
    page->Button2->click();
    EXPECT_EQ(page->result(), QDialog::Accepted);
    page->Button3->click();
    EXPECT_EQ(page->result(), QDialog::Rejected);
}
