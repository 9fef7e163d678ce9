/*
 * Builds a dialog with a read-only peak table, a note and three buttons. Refresh pulls a fresh
 * PeaksSource, keeps the cycle peaks inside the shown point range and formats them as tab text,
 * which both fills the table and is what Copy puts on the clipboard; it then colours the cells of
 * peaks read on flagged points red. text_ is the state Refresh and CopyTable share, so Copy gives
 * what the last refresh showed.
 */
#include "analysis/ui/PeaksWindow.h"

#include "analysis/PeakFlags.h"
#include "common/ui/Named.h"
#include "common/ui/TabTextTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace redox
{

PeaksWindow::PeaksWindow(std::function<PeaksSource()> source, QWidget *parent)
    : QDialog(parent), source_(std::move(source))
{
    setObjectName(QStringLiteral("PeaksWindow"));
    setWindowTitle(QStringLiteral("Peaks"));
    Table = Named(new QTableWidget(this), "PeakTable");
    // No editing, so the table always matches text_.
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->setVisible(false);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Note = Named(new QLabel(this), "PeakNote");
    Note->setWordWrap(true);
    RefreshButton = Named(new QPushButton(QStringLiteral("&Refresh"), this), "RefreshButton");
    CopyButton = Named(new QPushButton(QStringLiteral("&Copy"), this), "CopyButton");
    CloseButton = Named(new QPushButton(QStringLiteral("Close"), this), "CloseButton");
    connect(RefreshButton, &QPushButton::clicked, this, &PeaksWindow::Refresh);
    connect(CopyButton, &QPushButton::clicked, this, &PeaksWindow::CopyTable);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(RefreshButton);
    buttons->addWidget(CopyButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Table);
    layout->addWidget(Note);
    layout->addLayout(buttons);
    resize(720, 300);
}

void PeaksWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Refresh();
}

void PeaksWindow::Refresh()
{
    const PeaksSource s = source_();
    std::vector<CyclePeaks> peaks;
    // With a refusal no peaks are computed, and an empty list still goes through PeakTableText
    // below.
    if (s.Refusal.isEmpty())
        for (const CyclePeaks &c : PeaksPerCycle(s.Points, s.Cycles, s.Flags))
            if (c.first >= s.ShownFirst && c.last < s.ShownEnd)
                peaks.push_back(c);
    text_ = PeakTableText(peaks, s.UnitFactor, s.UnitText);

    // The table shows exactly the text "Copy" gives.
    ShowTabText(*Table, text_, false);
    // The refusal wins over the empty case, which wins over the normal explanation.
    QString note =
        !s.Refusal.isEmpty() ? s.Refusal
        : peaks.empty()
            ? QStringLiteral("No points to read peaks from.")
            : QStringLiteral("Peaks of the cycles shown: the first of a measurement against the "
                             "straight baseline of its foot, each one after a turn against the "
                             "decaying current of the one before (see Help).");
    const std::vector<FlaggedPeak> flagged = FlaggedPeaks(s.Points, s.Flags, peaks);
    for (const FlaggedPeak &f : flagged) {
        // Epa, ipa or Epc, ipc, and E1/2, ΔEp and the ratio that follow from it.
        const int first = f.anodic ? 1 : 3;
        for (int column : {first, first + 1, 5, 6, 7})
            if (QTableWidgetItem *item = Table->item(int(f.row), column))
                item->setForeground(Qt::red);
    }
    if (!flagged.empty())
        note += u'\n' + FlaggedPeaksNote(flagged) +
                QStringLiteral(" E1/2, ΔEp and |ipa/ipc| of those cycles follow from them and "
                               "are marked too.");
    Note->setText(note);
}

void PeaksWindow::CopyTable()
{
    // The text of the last Refresh; the source is not read again.
    QApplication::clipboard()->setText(text_);
}

} // namespace redox
