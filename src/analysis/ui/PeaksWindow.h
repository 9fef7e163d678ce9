#pragma once

#include "analysis/CyclePeaks.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace redox
{

// What the peaks window reads each time it refreshes: the points the graph
// shows, their cycle numbers and the display unit with the window's digits.
struct PeaksSource {
    std::vector<DataPoint> Points;
    std::vector<std::uint8_t> Cycles;
    std::vector<std::uint8_t> Flags; // point flags, empty when none is flagged
    double UnitFactor = 1e-6; // A per display unit
    QString UnitText = QStringLiteral("uA");
    int PotentialDigits = 1;
    int CurrentDigits = 3;
};

// "Peaks": the main anodic and cathodic peak of every cycle shown, with
// E1/2, the peak separation and the peak current ratio. It reads the data
// through `source` whenever it is shown or refreshed, so it needs nothing of
// the main window; "Copy" puts the table on the clipboard as tab-separated
// text.
class PeaksWindow : public QDialog
{
    Q_OBJECT

  public:
    explicit PeaksWindow(std::function<PeaksSource()> source, QWidget *parent = nullptr);

    void Refresh();
    void CopyTable();
    const QString &TableText() const { return text_; }

    QTableWidget *Table;
    QLabel *Note;
    QPushButton *RefreshButton, *CopyButton, *CloseButton;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    std::function<PeaksSource()> source_;
    QString text_;
};

} // namespace redox
