#include "common/ui/ProgressDialog.h"

#include <QProgressDialog>

#include <algorithm>

#include <memory>

namespace redox
{

ProgressCallback ShowFileProgress(QWidget *parent, const QString &label)
{
    constexpr int steps = 1000;
    std::shared_ptr<QProgressDialog> dialog(
        new QProgressDialog(label, QStringLiteral("Cancel"), 0, steps, parent));
    dialog->setObjectName(QStringLiteral("FileProgress"));
    dialog->setWindowTitle(label);
    // Modal, so that once it shows, setValue lets the window repaint and
    // Cancel be pressed while nothing else of the window can be used.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(kProgressDelayMs);
    dialog->setValue(0); // starts the clock the delay is measured on
    return [dialog](qint64 done, qint64 total) {
        const double share = total > 0 ? double(done) / double(total) : 1.0;
        const int value = int(steps * std::clamp(share, 0.0, 1.0));
        // The end resets the dialog and with it a cancel pressed meanwhile:
        // that one is asked for first.
        const bool cancelled = dialog->wasCanceled();
        if (!cancelled && value != dialog->value())
            dialog->setValue(value);
        return !cancelled && !dialog->wasCanceled();
    };
}

} // namespace redox
