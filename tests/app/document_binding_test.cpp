#include "app_fixture.h"

#include "app/ui/RadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace redox::test
{
namespace
{

using DocumentBinding = AppFixture;

// What the operator puts into a control reaches the document, and what the
// document is given shows in the control, for every field of the panel.
TEST_F(DocumentBinding, EveryControlAndItsFieldFollowEachOther)
{
    struct Case {
        MethodField field;
        const char *typed; // into the control
        const char *shown; // into the document
    };
    const Case cases[] = {
        {MethodField::CurrMinEdit, "-20", "-35.5"}, {MethodField::CurrMaxEdit, "20", "1e2"},
        {MethodField::CurrUnitBox, "nA", "mA"},     {MethodField::DampingEdit, "5", "12"},
        {MethodField::DampingBox, "ms", "s"},       {MethodField::PotStartEdit, "0", "-50"},
        {MethodField::PotEndEdit, "10", "20"},      {MethodField::PotMinEdit, "-200", "-300"},
        {MethodField::PotMaxEdit, "800", "900"},    {MethodField::SweepEdit, "250", "abc"},
        {MethodField::PotStepEdit, "2", "0"},       {MethodField::CyclesEdit, "3", "2.5"},
        {MethodField::PrePotEdit, "-100", "x"},     {MethodField::PreTimeEdit, "4", "-1"},
    };
    TSDIAppForm &form = Start();
    Experiment &document = form.Document();
    for (const Case &c : cases) {
        const char *name = MethodFieldName(c.field);
        SCOPED_TRACE(name);
        QWidget *control = form.findChild<QWidget *>(name);
        ASSERT_NE(control, nullptr);
        auto *edit = qobject_cast<QLineEdit *>(control);
        auto *box = qobject_cast<QComboBox *>(control);
        ASSERT_TRUE(edit || box);
        const auto controlText = [&] { return edit ? edit->text() : box->currentText(); };

        if (edit)
            edit->setText(c.typed);
        else
            box->setCurrentIndex(box->findText(c.typed));
        EXPECT_EQ(document.Text(c.field), c.typed);

        EXPECT_TRUE(document.SetText(c.field, c.shown));
        EXPECT_EQ(controlText(), c.shown);
        EXPECT_EQ(document.Text(c.field), c.shown) << "the control's echo changes nothing";
    }
    // The rules ran in the document on what the document was given.
    EXPECT_EQ(document.Notice(MethodField::SweepEdit),
              "Sweep speed \"abc\" is not used; 250 mV/s stays in force.");
    EXPECT_DOUBLE_EQ(document.Sweep().SweepSpeed, 0.25);
    EXPECT_EQ(document.Sweep().Cycles, 3);
    EXPECT_DOUBLE_EQ(document.Sweep().PreTime, 0.0);

    // A unit the box does not list is refused, and the box keeps its choice.
    EXPECT_FALSE(document.SetText(MethodField::CurrUnitBox, "MA"));
    EXPECT_EQ(form.CurrUnitBox->currentText(), "mA");
}

TEST_F(DocumentBinding, StartDirectionAndDescriptionFollowBothWays)
{
    TSDIAppForm &form = Start();
    Experiment &document = form.Document();

    form.StartDirection->SetItemIndex(1);
    EXPECT_EQ(document.StartDirection(), 1);
    document.SetStartDirection(0);
    EXPECT_EQ(form.StartDirection->ItemIndex(), 0);
    // The group has two buttons: the document keeps what the group shows.
    document.SetStartDirection(5);
    EXPECT_EQ(form.StartDirection->ItemIndex(), 1);
    EXPECT_EQ(document.StartDirection(), 1);
    document.SetStartDirection(-3);
    EXPECT_EQ(form.StartDirection->ItemIndex(), -1);
    EXPECT_EQ(document.StartDirection(), -1);

    form.Memo1->setPlainText("Ferrocene 1 mM\nin acetonitrile\n");
    EXPECT_EQ(document.Description(), QStringList({"Ferrocene 1 mM", "in acetonitrile"}));
    document.SetDescription({"pH 7", ""});
    EXPECT_EQ(form.Memo1->toPlainText(), "pH 7\n\n");
    EXPECT_EQ(document.Description(), QStringList({"pH 7", ""}));
}

} // namespace
} // namespace redox::test
