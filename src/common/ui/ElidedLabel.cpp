#include "common/ui/ElidedLabel.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolTip>

namespace redox
{

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *copy = new QAction(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("CopyText"));
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(text()); });
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QRect ElidedLabel::TextRect() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

bool ElidedLabel::IsElided() const
{
    return fontMetrics().horizontalAdvance(text()) > TextRect().width();
}

// One line of text high, and no width of its own: the layout (or a fixed
// width) decides how wide the label is, never its text.
QSize ElidedLabel::sizeHint() const
{
    return minimumSizeHint();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const int frame = 2 * (frameWidth() + margin());
    return QSize(frame, fontMetrics().height() + frame);
}

bool ElidedLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && wholeTextTip_ && IsElided()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    const bool handled = QLabel::event(event);
    // The hint has just gone to the status bar; a cut text follows it whole.
    if (event->type() == QEvent::Enter && IsElided()) {
        const QString hint = statusTip();
        QStatusTipEvent tip(hint.isEmpty() ? text() : hint + QStringLiteral(": ") + text());
        QCoreApplication::sendEvent(this, &tip);
    }
    return handled;
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect rect = TextRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, rect.width());
    style()->drawItemText(&painter, rect,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}

} // namespace redox
