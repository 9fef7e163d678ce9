// The feature windows come from one list: each entry's command joins the
// main window's menus and opens its window beside the main window, which
// the main window does not wait on.
#include "app_fixture.h"

#include "app/ui/FeatureWindowList.h"
#include "technique/Techniques.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

#include <algorithm>

namespace redox::test
{
namespace
{

using FeatureWindowList = AppFixture;

// The action of that name the main window's menus hold (a command's action
// need not be a child of the main window).
QAction *MenuAction(TSDIAppForm &f, const QString &name)
{
    for (QMenu *menu : f.findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            if (action->objectName() == name)
                return action;
    return nullptr;
}

std::vector<QDialog *> ShownDialogs(TSDIAppForm &f)
{
    std::vector<QDialog *> shown;
    for (QDialog *dialog : f.findChildren<QDialog *>())
        if (dialog->isVisible())
            shown.push_back(dialog);
    return shown;
}

TEST_F(FeatureWindowList, EachEntrysCommandOpensItsWindowOverTheMainWindow)
{
    TSDIAppForm &f = Start();
    for (const FeatureWindow &entry : FeatureWindows()) {
        const std::string name = entry.name.toStdString();
        QAction *action = MenuAction(f, entry.openedBy);
        ASSERT_NE(action, nullptr) << name;
        // A window for one technique's measurements opens once that technique is chosen.
        if (!action->isEnabled())
            f.Document().SetTechnique(*TechniqueByKey(u"ca"));
        ASSERT_TRUE(action->isEnabled()) << name;
        const std::vector<QDialog *> before = ShownDialogs(f);
        prompter.execTitles.clear();
        action->trigger();
        std::vector<QDialog *> opened;
        for (QDialog *dialog : ShownDialogs(f))
            if (std::find(before.begin(), before.end(), dialog) == before.end())
                opened.push_back(dialog);
        ASSERT_EQ(opened.size(), 1u) << name;
        EXPECT_EQ(opened.front()->parent(), &f) << name;
        EXPECT_FALSE(opened.front()->isModal()) << name;
        EXPECT_TRUE(prompter.execTitles.empty()) << name << " waits on its window";
        opened.front()->close();
    }
}

} // namespace
} // namespace redox::test
