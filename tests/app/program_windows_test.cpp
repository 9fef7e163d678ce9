// The program's windows come from one list: each entry is made over the
// main window, and every command the entry names opens that window.
#include "app_fixture.h"

#include "app/ui/ProgramWindowList.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>

namespace redox::test
{
namespace
{

using ProgramWindowList = AppFixture;

TEST_F(ProgramWindowList, EachEntryIsMadeOverTheMainWindowAndOpensFromItsCommands)
{
    TSDIAppForm &f = Start();
    work.DeviceTest = [] { return true; };
    for (const ProgramWindow &entry : ProgramWindows()) {
        const std::string name = entry.name.toStdString();
        QDialog *window = windows->WindowNamed(entry.name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->parent(), &f) << name;
        for (const QString &command : entry.openedBy) {
            prompter.execTitles.clear();
            if (auto *action = f.findChild<QAction *>(command))
                action->trigger();
            else if (auto *button = f.findChild<QAbstractButton *>(command))
                button->click();
            else
                ADD_FAILURE() << name << ": no command " << command.toStdString();
            EXPECT_EQ(prompter.execTitles, std::vector<QString>{window->windowTitle()})
                << name << " from " << command.toStdString();
        }
    }
}

} // namespace
} // namespace redox::test
