#pragma once

#include "printing/PageSettings.h"
#include "printing/Report.h"

#include <QDialog>
#include <QPrinter>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace redox
{

class Prompter;
class ProfileFile;
class PreviewShape;

// "Print report": the page setup shown before every printout. It owns the
// printer the report goes to, applies the chosen orientation to it at once
// and keeps its settings for the whole program run.
class TPage : public QDialog
{
    Q_OBJECT

  public:
    // Reads the "Page setup" keys of the settings file at `settingsPath`.
    TPage(const QString &settingsPath, Prompter &prompter, QWidget *parent = nullptr);
    ~TPage() override;

    void FormCreate(const QString &settingsPath);
    // Refreshes the printer name, paper size and page preview; also puts the
    // orientation of the radio group on the printer.
    void Panel1Click();
    void Button1Click();   // report font
    void CLineMouseDown(); // curve colour
    void Button4Click();   // printer setup

    // Writes the "Page setup" keys (the main window does this at close).
    void WriteSettings(ProfileFile &file) const;

    QPrinter &Printer() { return *printer_; }
    PageSettings Settings() const;
    ReportStyle Style() const;
    int OrientationIndex() const; // -1 when no item is selected
    void SetOrientationIndex(int index);
    double PaperWidth() const { return paperWidth_; }   // cm
    double PaperHeight() const { return paperHeight_; } // cm
    const QFont &ReportFont() const { return font_; }
    QColor CurveColor() const;

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    QGroupBox *Orientation1 = nullptr;
    QRadioButton *PortraitButton = nullptr, *LandscapeButton = nullptr;
    QGroupBox *MarginsBox = nullptr;
    QLineEdit *Top = nullptr, *Bottom = nullptr, *Left = nullptr, *Right = nullptr;
    QCheckBox *Grid = nullptr;
    QSpinBox *CWidth = nullptr;
    QGroupBox *PageBox = nullptr;
    QFrame *Panel1 = nullptr;
    PreviewShape *Shape1 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr, *Shape4 = nullptr;
    PreviewShape *Shape5 = nullptr, *Shape6 = nullptr, *Shape7 = nullptr;
    PreviewShape *CLine = nullptr;
    QLabel *Label8 = nullptr, *Label5 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QPushButton *PreviewButton = nullptr; // "Pre&view", shown by whoever prints
    // " Sections ": what the report prints on the pages after the first.
    QGroupBox *SectionsBox = nullptr;
    QCheckBox *PeaksSection = nullptr, *StudySection = nullptr, *FitSection = nullptr;
    QCheckBox *FlagsSection = nullptr, *CellSection = nullptr;
    ReportSectionChoice Sections() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void BuildControls();
    void ApplySettings(const PageSettings &settings);
    void SetCurveColor(const QColor &color);
    PageMargins Margins() const;

    Prompter &prompter_;
    std::unique_ptr<QPrinter> printer_;
    QButtonGroup *orientationGroup_ = nullptr;
    QFont font_;
    QColor fontColor_ = Qt::black;
    double paperWidth_ = 0;
    double paperHeight_ = 0;
};

// Name of the printer for "Printer:"; a PDF file stands in for a missing
// printer.
QString PrinterDisplayName(const QPrinter &printer);

} // namespace redox
