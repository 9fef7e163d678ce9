#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace redox
{

// The large reading of the calibration and monitor windows: a sunken panel
// with bold navy Arial of `pixelSize` pixels on `background`, wide enough
// for `widest` so that the window keeps its size as the reading changes.
QLabel *MakeReadingPanel(QWidget *parent, const char *name, const QColor &background, int pixelSize,
                         const QString &text, const QString &widest);

} // namespace redox
