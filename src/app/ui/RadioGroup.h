#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace redox
{

// A framed group of radio buttons known by the index of the checked one,
// -1 when none is: setting an index below 0 checks none, one past the last
// item checks the last.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

  public:
    RadioGroup(const QString &title, const QStringList &items, int columns,
               QWidget *parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);

  signals:
    // Another button was checked, by the operator or by SetItemIndex.
    void ItemIndexChanged();

  private:
    QButtonGroup *buttons_;
};

} // namespace redox
