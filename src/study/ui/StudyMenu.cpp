/*
 * Adds the scan-rate study action to a menu and creates the StudyWindow on the first Open. Each
 * Open refreshes the window's constants from `defaults` and hands it the files, if any are given.
 * TextIfHolding gives the window's copy text to other code only when one of its rows was read from
 * the file named.
 */
#include "study/ui/StudyMenu.h"

#include "common/ui/Named.h"
#include "study/ui/StudyWindow.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace redox
{

StudyMenu::StudyMenu(QMenu &menu, Prompter &prompter,
                     std::function<std::optional<CellConstants>()> defaults, QWidget *parent)
    : prompter_(prompter), defaults_(std::move(defaults)), parent_(parent)
{
    Scanratestudy1 =
        Named(new QAction(QStringLiteral("Scan-rate &study..."), this), "Scanratestudy1");
    Scanratestudy1->setStatusTip(
        QStringLiteral("Diffusion coefficient and rate constant from runs at several speeds"));
    connect(Scanratestudy1, &QAction::triggered, this, [this] { Open(); });
    menu.addAction(Scanratestudy1);
}

void StudyMenu::Open(const QStringList &files)
{
    // Made at first use: most sessions never open it.
    if (!Window)
        Window = new StudyWindow(prompter_, parent_);
    // A `defaults` that is unset or returns nothing leaves the edits as they stand.
    if (defaults_)
        if (const std::optional<CellConstants> c = defaults_())
            Window->SetConstants(*c);
    if (!files.isEmpty())
        Window->SetFiles(files);
    Window->show();
    Window->raise();
}

QString StudyMenu::TextIfHolding(const QString &fileName) const
{
    // With no window yet, or an empty name, there is nothing to give.
    if (!Window || fileName.isEmpty())
        return {};
    const auto &rows = Window->Rows();
    // Compares the row's File exactly with the name given.
    const bool holds = std::any_of(rows.begin(), rows.end(),
                                   [&](const StudyRow &row) { return row.File == fileName; });
    return holds ? Window->Text() : QString();
}

} // namespace redox
