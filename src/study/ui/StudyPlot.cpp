#include "study/ui/StudyPlot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace redox
{

const QColor StudyPlot::AnodicColor(200, 30, 30);
const QColor StudyPlot::CathodicColor(30, 60, 200);

namespace
{

// A round axis end above `value`: 1, 2 or 5 times a power of ten.
double NiceCeiling(double value)
{
    if (!(value > 0))
        return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * decade >= value * (1 - 1e-12))
            return m * decade;
    return 10 * decade;
}

} // namespace

StudyPlot::StudyPlot(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(320, 240);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void StudyPlot::SetSeries(const Series &anodic, const Series &cathodic)
{
    anodic_ = anodic;
    cathodic_ = cathodic;
    update();
}

void StudyPlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const QRectF area(fm.horizontalAdvance(QStringLiteral("00000")) + 8, fm.height(),
                      width() - fm.horizontalAdvance(QStringLiteral("00000")) - 16,
                      height() - 3 * fm.height() - 8);
    double xMax = 0, yMax = 0;
    for (const Series *s : {&anodic_, &cathodic_})
        for (const QPointF &q : s->points)
            xMax = std::max(xMax, q.x()), yMax = std::max(yMax, q.y());
    xMax = NiceCeiling(xMax * 1.05);
    yMax = NiceCeiling(yMax * 1.05);
    const auto map = [&](double x, double y) {
        return QPointF(area.left() + x / xMax * area.width(),
                       area.bottom() - y / yMax * area.height());
    };

    p.setPen(palette().color(QPalette::Text));
    p.drawRect(area);
    p.drawText(QRectF(0, area.bottom() + 2, area.left() - 4, fm.height()), Qt::AlignRight,
               QStringLiteral("0"));
    p.drawText(QRectF(0, area.top() - fm.height() / 2.0, area.left() - 4, fm.height()),
               Qt::AlignRight, QString::number(yMax));
    p.drawText(QRectF(area.right() - 60, area.bottom() + 2, 60, fm.height()), Qt::AlignRight,
               QString::number(xMax));
    p.drawText(QRectF(area.left(), area.bottom() + fm.height() + 4, area.width(), fm.height()),
               Qt::AlignHCenter, QStringLiteral("√v / (V/s)^1/2"));
    p.drawText(QRectF(area.left() + 4, area.top() + 2, area.width(), fm.height()), Qt::AlignLeft,
               QStringLiteral("|ip| / µA"));

    p.setClipRect(area);
    for (const auto &[series, color] :
         {std::pair{&anodic_, AnodicColor}, std::pair{&cathodic_, CathodicColor}}) {
        p.setPen(QPen(color, 1.5));
        if (series->line)
            p.drawLine(map(0, series->line->at(0)), map(xMax, series->line->at(xMax)));
    }
    // Equal anodic and cathodic currents fall on one spot: the anodic ones
    // are dots, the cathodic ones open squares around them, so both show.
    p.setPen(Qt::NoPen);
    p.setBrush(AnodicColor);
    for (const QPointF &q : anodic_.points)
        p.drawEllipse(map(q.x(), q.y()), 3.5, 3.5);
    p.setPen(QPen(CathodicColor, 1.5));
    p.setBrush(Qt::NoBrush);
    for (const QPointF &q : cathodic_.points)
        p.drawRect(QRectF(map(q.x(), q.y()) - QPointF(6, 6), QSizeF(12, 12)));
}

} // namespace redox
