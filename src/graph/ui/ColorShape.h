#pragma once

#include <QColor>
#include <QWidget>

namespace redox
{

// A filled rectangle with an outline, as the colour dialog previews colours:
// a two-pixel-high shape shows only its outline, that is its pen colour.
class ColorShape : public QWidget
{
  public:
    explicit ColorShape(QWidget *parent = nullptr) : QWidget(parent) {}

    QColor PenColor() const { return pen_; }
    QColor BrushColor() const { return brush_; }
    void SetPenColor(const QColor &color);
    void SetBrushColor(const QColor &color);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor pen_ = Qt::black;
    QColor brush_ = Qt::white;
};

} // namespace redox
