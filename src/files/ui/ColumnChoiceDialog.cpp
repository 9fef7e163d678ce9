/*
 * Builds the "Columns" dialog: boxes for the potential and current columns, each with its unit,
 * and an optional time column, all preset from a proposed choice. Choice reads the boxes back. The
 * column boxes index the question's headings directly, except the time box, whose leading "(none)"
 * item shifts its indexes by one.
 */
#include "files/ui/ColumnChoiceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace redox
{

namespace
{

// A negative index, such as no proposed column or indexOf's -1 for an unlisted unit, selects the
// first item rather than leaving the box empty.
QComboBox *Box(const QString &name, const QStringList &items, int current, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(std::max(0, current));
    return box;
}

} // namespace

ColumnChoiceDialog::ColumnChoiceDialog(const QString &fileName, const ColumnQuestion &question,
                                       const ChosenColumns &proposed, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Columns"));
    const QStringList &headings = question.Headings;
    PotentialColumnBox =
        Box(QStringLiteral("PotentialColumnBox"), headings, proposed.Potential, this);
    PotentialUnitBox = Box(QStringLiteral("PotentialUnitBox"), ChoosablePotentialUnits(),
                           int(ChoosablePotentialUnits().indexOf(proposed.PotentialUnit)), this);
    CurrentColumnBox = Box(QStringLiteral("CurrentColumnBox"), headings, proposed.Current, this);
    CurrentColumnUnitBox = Box(QStringLiteral("CurrentColumnUnitBox"), ChoosableCurrentUnits(),
                               int(ChoosableCurrentUnits().indexOf(proposed.CurrentUnit)), this);
    TimeColumnBox = Box(QStringLiteral("TimeColumnBox"),
                        QStringList{QStringLiteral("(none)")} + headings, proposed.Time + 1, this);

    auto *form = new QFormLayout;
    const auto row = [&](const QString &label, QComboBox *column, QComboBox *unit) {
        auto *line = new QHBoxLayout;
        // The column box takes the spare width, and the unit box keeps its own size beside it.
        line->addWidget(column, 1);
        if (unit)
            line->addWidget(unit);
        form->addRow(label, line);
    };
    row(QStringLiteral("Potential"), PotentialColumnBox, PotentialUnitBox);
    row(QStringLiteral("Current"), CurrentColumnBox, CurrentColumnUnitBox);
    row(QStringLiteral("Time (s)"), TimeColumnBox, nullptr);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("The columns of %1 are not known by their names. Which column is which? "
                       "The answer is kept for files with the same headings.")
            .arg(fileName),
        this));
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ChosenColumns ColumnChoiceDialog::Choice() const
{
    ChosenColumns c;
    // An empty headings list leaves the box with no items, so its index is -1.
    c.Potential = PotentialColumnBox->currentIndex();
    // Units are returned as their text rather than an index into the unit lists.
    c.PotentialUnit = PotentialUnitBox->currentText();
    c.Current = CurrentColumnBox->currentIndex();
    c.CurrentUnit = CurrentColumnUnitBox->currentText();
    // "(none)" gives -1, meaning no time column; item k gives heading k - 1.
    c.Time = TimeColumnBox->currentIndex() - 1;
    return c;
}

} // namespace redox
