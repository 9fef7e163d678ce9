#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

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
    QPushButton *BrowseButton, *StartButton, *StopButton, *StudyButton, *CloseButton;

    // What "Study" does with the files the series saved: the scan-rate study
    // lives in another module, so the program hands it in.
    void SetStudy(std::function<void(const QStringList &)> study);
    QLabel *RunLabel;
    QProgressBar *ProgressBar;

    void BrowseButtonClick();
    void StartButtonClick();
    void StopButtonClick();
    void StudyButtonClick();

  private:
    void ShowCourse();

    Prompter &prompter_;
    SeriesDriver *driver_;
    QTimer *progressTimer_;
    std::function<void(const QStringList &)> study_;
};

} // namespace redox
