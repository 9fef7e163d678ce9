#include "calibration/ui/ReadingPanel.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace redox
{

QLabel *MakeReadingPanel(QWidget *parent, const char *name, const QColor &background, int pixelSize,
                         const QString &text, const QString &widest)
{
    auto *panel = new QLabel(text, parent);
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
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(widest) + pixelSize);
    panel->setMinimumHeight(panel->fontMetrics().height() * 3 / 2);
    return panel;
}

} // namespace redox
