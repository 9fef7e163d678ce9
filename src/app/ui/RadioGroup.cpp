/*
 * Builds a framed grid of radio buttons. Each button's group id is its item index, so the checked
 * id is the item index, and -1 means none is checked.
 */
#include "app/ui/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace redox
{

RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    // Rows are the item count divided by the columns, rounded up: 5 items in 2 columns give 3
    // rows.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        // Items fill each column from top to bottom before the next: of those 5, item 3 lands in
        // row 0, column 1.
        layout->addWidget(button, i % rows, i / rows);
    }
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // Only the newly checked button reports, so one change gives one signal.
        if (checked)
            emit ItemIndexChanged();
    });
}

int RadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    const int count = int(buttons_->buttons().size());
    if (index >= count)
        index = count - 1;
    if (index >= 0) {
        buttons_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button go.
    buttons_->setExclusive(false);
    for (QAbstractButton *button : buttons_->buttons())
        button->setChecked(false);
    buttons_->setExclusive(true);
}

} // namespace redox
