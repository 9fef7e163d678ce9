/*
 * Tests the main window's keys during a measurement run. The arrow keys turn the sweep's leg and
 * Esc stops the run, whichever control has the focus. Keys sent to a window outside the form stay
 * there. Each Alt mnemonic of the menu bar and the form's buttons has one owner. The fixture
 * reaches the run through the station, and each test calls Start() before using it.
 */
#include "app_fixture.h"

#include "app/ui/MainCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

namespace redox::test
{
namespace
{

class RunKeys : public AppFixture
{
  protected:
    // Valid only after Start() has made the windows, since it goes through windows->Station.
    MeasurementRun &Run() { return windows->Station->run(); }

    void StartRun(TSDIAppForm &form)
    {
        // An answer is queued only while the data is unsaved, so no spare answer is left over for
        // a later prompt of the same test.
        if (!form.Document().Data().DataSaved)
            prompter.answers.push_back(Prompter::No);
        form.BitBtnRun->click();
    }

    // Alt shortcuts sent with QTest::keyClick need the form shown and active; false if the window
    // did not become active in QTest's wait.
    bool ShownAndActive(TSDIAppForm &form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        return QTest::qWaitForWindowActive(&form);
    }
};

// Sends only a KeyPress, with no release, straight to the widget, so it reaches the target even
// when that widget lacks the focus.
void Press(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

TEST_F(RunKeys, ArrowsTurnAndEscStopsWhicheverControlHasTheFocus)
{
    TSDIAppForm &form = Start();
    form.CyclesEdit->setText("20"); // legs enough for every turn below
    const std::vector<std::pair<const char *, QWidget *>> targets = {
        {"parameter scroll area", form.findChild<QScrollArea *>("Panel1Scroll")},
        {"minimum potential edit", form.PotMinEdit},
        {"electrode spin box", form.Electrodes},
        {"description", form.Memo1},
        {"menu bar", form.menuBar()},
        {"main window", &form},
    };
    for (const auto &[name, target] : targets) {
        SCOPED_TRACE(name);
        ASSERT_NE(target, nullptr);
        StartRun(form);
        ASSERT_TRUE(Run().Running());
        // The leg must not already end after the next point, or the check below would pass without
        // any arrow doing anything.
        ASSERT_NE(Run().LegSteps(), Run().LegStep() + 1);
        for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
            Press(target, key);
            EXPECT_EQ(Run().LegSteps(), Run().LegStep() + 1)
                << "the leg turns after the next point";
            // Measuring the point ends the shortened leg, so the next arrow starts on a fresh one.
            Run().Tick();
        }
        // The value 2 is unchanged after four arrows sent to the spin box itself, so the run, not
        // the spin box, took them.
        EXPECT_EQ(form.Electrodes->value(), 2) << "the arrows did not reach the spin box";
        // Ending the run here lets the next target start with its own StartRun.
        Press(target, Qt::Key_Escape);
        EXPECT_FALSE(Run().Running());
    }
    // While idle the arrows are the controls' own again.
    form.Electrodes->setValue(2);
    // The same Press now reaches the spin box: 2 becomes 3.
    Press(form.Electrodes, Qt::Key_Up);
    EXPECT_EQ(form.Electrodes->value(), 3);
}

TEST_F(RunKeys, KeysTypedInAnotherWindowStayThere)
{
    TSDIAppForm &form = Start();
    StartRun(form);
    QLineEdit elsewhere;
    elsewhere.setText("12");
    elsewhere.setCursorPosition(2);
    // The cursor moves from 2 to 1 and the run keeps going.
    Press(&elsewhere, Qt::Key_Left);
    Press(&elsewhere, Qt::Key_Escape);
    EXPECT_EQ(elsewhere.cursorPosition(), 1);
    EXPECT_TRUE(Run().Running());
    // Stops the run so the test ends idle.
    FormChild<QPushButton>(form, "BitBtnStop")->click();
}

TEST_F(RunKeys, EveryAltShortcutOfTheMainWindowHasOneOwner)
{
    TSDIAppForm &form = Start();
    // Texts without an '&' give an empty sequence, and that entry is erased below.
    std::map<QKeySequence, QStringList> owners;
    for (QAction *menu : form.menuBar()->actions())
        owners[QKeySequence::mnemonic(menu->text())] << menu->text();
    // Only the buttons of the form's own window count; buttons of child dialogs may reuse a
    // letter.
    for (QAbstractButton *button : form.findChildren<QAbstractButton *>())
        if (button->window() == &form)
            owners[QKeySequence::mnemonic(button->text())] << button->text();
    owners.erase(QKeySequence());
    for (const auto &[keys, texts] : owners)
        EXPECT_EQ(texts.size(), 1)
            << keys.toString().toStdString() << ": " << texts.join(", ").toStdString();

    // Through the keyboard: Alt+T stops the run, Alt+S opens the setup menu.
    ASSERT_TRUE(ShownAndActive(form));
    StartRun(form);
    ASSERT_TRUE(Run().Running());
    QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
    // Waits up to 2000 ms for the run to stop.
    EXPECT_TRUE(WaitFor([&] { return !Run().Running(); }, 2000)) << "a button clicks animated";
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(FormChild<QMenu>(form, "Setup1")->isVisible());
    // Closes the open menu so it does not outlive the test.
    FormChild<QMenu>(form, "Setup1")->close();
}

} // namespace
} // namespace redox::test
