#pragma once

#include "analysis/CyclePeaks.h"

#include <QDialog>
#include <functional>
#include <limits>

class QLabel;
class QPushButton;
class QTableWidget;

namespace redox
{

// What the peaks window reads each time it refreshes: every numbered point
// with its cycle number (a cycle's first peak is read on the decay of the
// cycle before), which of them the graph shows, and the display unit with
// its text.
struct PeaksSource {
    std::vector<DataPoint> Points;
    std::vector<std::uint8_t> Cycles;
    std::vector<std::uint8_t> Flags; // point flags, empty when none is flagged
    std::int32_t ShownFirst = 0;     // the cycles within points ShownFirst ...
    std::int32_t ShownEnd = std::numeric_limits<std::int32_t>::max(); // ... ShownEnd - 1
    double UnitFactor = 1e-6;                                         // A per display unit
    QString UnitText = QStringLiteral("uA");
    // Why the measurement has no peaks to read (current against time); empty
    // for a voltammogram.
    QString Refusal;
};

// "Peaks": the main anodic and cathodic peak of every cycle shown, with
// E1/2, the peak separation and the peak current ratio. A peak read where
// points are flagged is red, and so is what follows from it. It reads the data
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
