#pragma once

#include <QBrush>
#include <QPen>
#include <QWidget>

namespace redox
{

// A rectangle of the page preview: an outline in a pen, optionally filled.
class PreviewShape : public QWidget
{
    Q_OBJECT

  public:
    explicit PreviewShape(QWidget *parent = nullptr);

    void setPen(const QPen &pen);
    void setBrush(const QBrush &brush);
    const QPen &pen() const { return pen_; }
    const QBrush &brush() const { return brush_; }

  signals:
    void mouseDown();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    QPen pen_{Qt::black};
    QBrush brush_{Qt::NoBrush};
};

} // namespace redox
