/*
 * A non-modal dialog holding one text browser that fills it. ShowPage loads a local help file, or
 * a notice when the file is missing, and brings the window forward.
 */
#include "app/ui/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace redox
{

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Cyclic voltammetry help"));
    setModal(false);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links to outside addresses open in the system's browser rather than inside the help.
    Browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    resize(720, 640);
}

void HelpWindow::ShowPage(const QString &path)
{
    if (QFileInfo::exists(path)) {
        Browser->setSource(QUrl::fromLocalFile(path));
    } else {
        Browser->setPlainText(QStringLiteral("The help file %1 was not found.").arg(path));
    }
    show();
    raise();
    activateWindow();
}

} // namespace redox
