#pragma once

#include <QString>

class QTableWidget;

namespace redox
{

// Fills `table` from tab-separated text whose first line is the header, so a
// window's table shows exactly the text its "Copy" gives. Cells are aligned
// right, as numbers are, except the first column when `firstColumnLeft` (a
// file name, say).
void ShowTabText(QTableWidget &table, const QString &text, bool firstColumnLeft);

} // namespace redox
