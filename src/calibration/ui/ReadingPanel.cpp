#include "calibration/ui/ReadingPanel.h"

#include "common/ui/ElidedLabel.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace redox
{

QLabel *MakeReadingPanel(QWidget *parent, const char *name, const QColor &background, int pixelSize,
                         const QString &text, const QString &widest)
{
    auto *panel = new ElidedLabel(parent);
    panel->setText(text);
    panel->SetWholeTextTip(true);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    panel->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    panel->setFont(font);
    // As wide as the widest usual reading and no wider: an absurd reading
    // (a factor of 1e30) is cut on screen rather than stretching the dialog.
    panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(widest) + pixelSize);
    panel->setMinimumHeight(panel->fontMetrics().height() * 3 / 2);
    return panel;
}

} // namespace redox
