#pragma once

#include "graph/FigureExportChoices.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace redox
{

// "Export graph": the figure's physical size in mm or inches, the
// resolution of a picture, the format, and the title and axis titles (empty
// keeps the figure's own). Shows the picture's size in pixels as it will be.
class GraphExportDialog : public QDialog
{
    Q_OBJECT

  public:
    explicit GraphExportDialog(const FigureExportChoices &initial, QWidget *parent = nullptr);
    FigureExportChoices Choices() const;

    QDoubleSpinBox *WidthEdit, *HeightEdit;
    QComboBox *UnitBox, *FormatBox;
    QSpinBox *DpiEdit;
    QLineEdit *TitleEdit, *XTitleEdit, *YTitleEdit;
    QLabel *PixelsLabel;
    QPushButton *OkButton, *CancelButton;

  private:
    void UnitChanged();
    void ShowPixels();
    FigureSize::Unit shownUnit_;
};

} // namespace redox
