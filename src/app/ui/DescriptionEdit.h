#pragma once

#include <QPlainTextEdit>

namespace redox
{

// The description of the experiment (Memo1). Tab moves on to the next
// control, as everywhere else in the window: the operator tabbing through
// the parameters would otherwise land here and fill the description with
// tab characters. Ctrl+Tab writes a tab where one is wanted.
class DescriptionEdit final : public QPlainTextEdit
{
    Q_OBJECT

  public:
    explicit DescriptionEdit(QWidget *parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace redox
