#pragma once

#include "series/SeriesValues.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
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

// "Series of runs": the field of the method it changes (the sweep speed
// unless another is picked), its values, the folder and base name of the
// files, and the course of the series. It stays open beside the main window (not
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

    QComboBox *ParameterBox;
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

    // The field picked in ParameterBox.
    SeriesParameter Parameter() const;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void ShowCourse();
    // The method's fields into ParameterBox, the one picked kept when the
    // method still has it, else the sweep speed.
    void FillParameters();
    void ShowParameter();

    Prompter &prompter_;
    SeriesDriver *driver_;
    QTimer *progressTimer_;
    QLabel *valuesLabel_;
    std::vector<SeriesParameter> parameters_;
    std::function<void(const QStringList &)> study_;
};

} // namespace redox
