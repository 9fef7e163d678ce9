#include "common/ui/TabTextTable.h"

#include <QStringList>
#include <QTableWidget>

namespace redox
{

void ShowTabText(QTableWidget &table, const QString &text, bool firstColumnLeft)
{
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList header = lines.isEmpty() ? QStringList() : lines.takeFirst().split(u'\t');
    // clear() drops the items and headers but not the counts, so the counts are set anew below.
    table.clear();
    table.setColumnCount(int(header.size()));
    table.setHorizontalHeaderLabels(header);
    table.setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList cells = lines[row].split(u'\t');
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            const bool left = firstColumnLeft && column == 0;
            item->setTextAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            table.setItem(row, column, item);
        }
    }
}

} // namespace redox
