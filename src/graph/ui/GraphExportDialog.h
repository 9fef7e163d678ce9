#pragma once

#include <QDialog>
#include <QSize>

class QSpinBox;
class QPushButton;

namespace redox
{

// "Export graph": the picture's size in pixels (for SVG its view box).
class GraphExportDialog : public QDialog
{
    Q_OBJECT

  public:
    explicit GraphExportDialog(QSize initial, QWidget *parent = nullptr);
    QSize PictureSize() const;

    QSpinBox *WidthEdit, *HeightEdit;
    QPushButton *OkButton, *CancelButton;
};

} // namespace redox
