#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;

namespace redox
{

class Prompter;
class SeriesDriver;

// "Series of runs": the speeds, the folder and base name of the files, and
// the course of the series. It stays open beside the main window (not
// modal), so the curves and overlays can be watched while it runs; closing
// it leaves a series going on.
class SeriesWindow final : public QDialog
{
    Q_OBJECT

  public:
    SeriesWindow(SeriesDriver &driver, Prompter &prompter, QWidget *parent);

    // "Ser&ies..." at the end of the run menu; the window itself is made at
    // its first use, as most sessions never run a series.
    static QAction *AddMenuCommand(QMenu &runMenu);

    SeriesDriver &Driver() { return *driver_; }

    QLineEdit *SpeedsEdit, *FolderEdit, *BaseEdit;
    QPushButton *BrowseButton, *StartButton, *StopButton, *CloseButton;
    QLabel *RunLabel;
    QProgressBar *ProgressBar;

    void BrowseButtonClick();
    void StartButtonClick();
    void StopButtonClick();

  private:
    void ShowCourse();

    Prompter &prompter_;
    SeriesDriver *driver_;
    QTimer *progressTimer_;
};

} // namespace redox
