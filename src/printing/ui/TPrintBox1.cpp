/*
 * Builds the small "Printing" box and reports status text and a 0 to 100 percent bar to it through
 * the two ReportProgress overrides. ShowBox resets the bar and lets only pending paint and window
 * events run, so the box appears before the printout keeps the program busy. The two setters
 * repaint at once while the box is visible, because the busy printout gives queued updates no
 * chance to be drawn.
 */
#include "printing/ui/TPrintBox1.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace redox
{

TPrintBox1::TPrintBox1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintBox1"));
    setWindowTitle(QStringLiteral("Printing"));
    setModal(false);
    setFixedSize(260, 72);

    Label1 = new QLabel(QStringLiteral("Printing: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 10, 64, 18);

    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setGeometry(76, 10, 172, 18);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setGeometry(12, 38, 236, 20);
}

void TPrintBox1::ShowBox()
{
    // The bar starts from zero each time, so a box used for a second printout does not show the
    // previous one's last value.
    Progress->setValue(0);
    show();
    // Only painting and window-system events: the operator cannot start
    // anything else while the page is being drawn.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TPrintBox1::SetStatus(const QString &text)
{
    Status->setText(text);
    if (isVisible())
        Status->repaint();
}

void TPrintBox1::SetProgress(int percent)
{
    Progress->setValue(percent);
    if (isVisible())
        Progress->repaint();
}

} // namespace redox
