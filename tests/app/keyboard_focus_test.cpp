#include "app_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace redox::test
{
namespace
{

class KeyboardFocus : public AppFixture
{
  protected:
    TSDIAppForm &ShownAndActive()
    {
        TSDIAppForm &form = Start();
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }
    // The objects the focus visits on `presses` presses of the key.
    QStringList Visits(int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QStringList names;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    }
};

// Tab from the last parameter went into the description and stayed there,
// writing a tab character at every press; the graph and the buttons could
// not be reached without the mouse.
TEST_F(KeyboardFocus, TabRunsFromTheLastParameterThroughTheDescriptionGraphAndButtons)
{
    TSDIAppForm &form = ShownAndActive();
    form.SetDescriptionLines({"Ferrocene 1 mM", "0.1 M TBAPF6"});
    form.StopOn->setFocus();
    ASSERT_TRUE(form.StopOn->hasFocus());
    EXPECT_EQ(Visits(7), QStringList({"Memo1", "PaintBox2", "PrintButton", "SpeedButton1",
                                      "SpeedButton2", "BitBtnRun", "CurrMinEdit"}))
        << "the stop button is disabled while no run goes on";
    EXPECT_EQ(form.DescriptionLines(), QStringList({"Ferrocene 1 mM", "0.1 M TBAPF6"}))
        << "no tab went into the description";

    // A whole round comes back to where it began and never writes a tab.
    const QStringList round = Visits(60);
    EXPECT_TRUE(round.contains("BitBtnRun"));
    EXPECT_TRUE(round.contains("PotStepEdit"));
    EXPECT_EQ(round.count("Memo1"), round.count("CurrMinEdit"));
    EXPECT_FALSE(form.Memo1->toPlainText().contains(u'\t'));

    form.StopOn->setFocus();
    EXPECT_EQ(Visits(2), QStringList({"Memo1", "PaintBox2"}));
    EXPECT_EQ(Visits(2, Qt::ShiftModifier), QStringList({"Memo1", "StopOn"}))
        << "Shift+Tab goes back the same way";
}

TEST_F(KeyboardFocus, CtrlTabWritesATabIntoTheDescription)
{
    TSDIAppForm &form = ShownAndActive();
    form.SetDescriptionLines({"a"});
    form.Memo1->setFocus();
    form.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(form.Memo1, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(form.Memo1, Qt::Key_B);
    EXPECT_EQ(form.DescriptionLines(), QStringList({"a\tb"}));
    EXPECT_TRUE(form.Memo1->hasFocus());
}

} // namespace
} // namespace redox
