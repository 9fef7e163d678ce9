#pragma once

#include "files/exports/ChosenColumns.h"

#include <QDialog>

class QComboBox;

namespace redox
{

// "Columns": which column of a text file holds the potential, the current
// and (when there is one) the time, and in which units.
class ColumnChoiceDialog : public QDialog
{
    Q_OBJECT

  public:
    ColumnChoiceDialog(const QString &fileName, const ColumnQuestion &question,
                       const ChosenColumns &proposed, QWidget *parent = nullptr);

    ChosenColumns Choice() const;

    QComboBox *PotentialColumnBox;
    QComboBox *PotentialUnitBox;
    QComboBox *CurrentColumnBox;
    QComboBox *CurrentColumnUnitBox;
    QComboBox *TimeColumnBox; // item 0: no time column
};

} // namespace redox
