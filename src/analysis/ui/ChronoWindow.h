#pragma once

#include "analysis/chrono/ChronoTrace.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace redox
{

// "Chronoamperometry analysis": the electrode's n, area and concentration
// and the range the lines are fitted over, typed by the operator; the
// Cottrell and Anson plots' lines with D, the intercepts split into the
// double layer's charge and nFAΓ, and the double-step ratio. It reads the
// run through `source` whenever it is shown or Analyse is pressed.
class ChronoWindow : public QDialog
{
    Q_OBJECT

  public:
    explicit ChronoWindow(std::function<ChronoTrace()> source, QWidget *parent = nullptr);

    // Analyses the run as it stands with the texts as typed; a text that is
    // no number is named in the note and nothing else changes.
    void Analyse();

    QLineEdit *ElectronsEdit, *AreaEdit, *ConcentrationEdit, *FromEdit, *ToEdit;
    QPlainTextEdit *ResultText;
    QLabel *Note;
    QPushButton *AnalyseButton, *CloseButton;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    std::function<ChronoTrace()> source_;
};

} // namespace redox
