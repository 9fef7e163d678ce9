#pragma once

#include <QDialog>

class QTextBrowser;

namespace redox
{

// The program's help, a page shown beside the main window without blocking
// it.
class HelpWindow : public QDialog
{
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the page at path; a missing page is said so in the window.
    void ShowPage(const QString &path);

    QTextBrowser *Browser;
};

} // namespace redox
