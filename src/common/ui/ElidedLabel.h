#pragma once

#include <QLabel>

namespace redox
{

// A status label whose text never asks for room: a text longer than the
// label is shown cut with an ellipsis, so no result, however long, widens
// the window (and with it resizes the plot). The whole text stays the
// label's text(); while the pointer is on the label the status bar shows
// it, and the label's menu copies it.
class ElidedLabel : public QLabel
{
    Q_OBJECT

  public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // True when the text is shown cut.
    bool IsElided() const;
    // A cut text shows whole as a tip too: in a window without a status bar,
    // or where the text is a result the operator reads where it stands.
    void SetWholeTextTip(bool on) { wholeTextTip_ = on; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    QRect TextRect() const;
    bool wholeTextTip_ = false;
};

} // namespace redox
