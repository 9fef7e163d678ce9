#pragma once

#include "printing/Report.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace redox
{

// The small modeless "Printing" box shown while a report is printed.
class TPrintBox1 : public QDialog, public ReportProgress
{
    Q_OBJECT

  public:
    explicit TPrintBox1(QWidget *parent = nullptr);

    // Shows the box and lets it appear on screen before the printout keeps
    // the program busy.
    void ShowBox();

    void SetStatus(const QString &text) override;
    void SetProgress(int percent) override;

    QLabel *Label1 = nullptr; // "Printing: "
    QLabel *Status = nullptr;
    QProgressBar *Progress = nullptr;
};

} // namespace redox
