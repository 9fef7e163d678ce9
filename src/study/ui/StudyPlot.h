#pragma once

#include "study/LineFit.h"

#include <QWidget>
#include <optional>
#include <vector>

namespace redox
{

// The peak currents of a study against the square root of the sweep speed,
// anodic (dots) and cathodic (open squares), each with its least-squares
// line. The axes start at
// zero, so a line that misses the origin shows its intercept.
class StudyPlot : public QWidget
{
    Q_OBJECT

  public:
    struct Series {
        std::vector<QPointF> points; // (sqrt(V/s), |ip| in uA)
        std::optional<LineFit> line; // in the same units
    };

    explicit StudyPlot(QWidget *parent = nullptr);

    void SetSeries(const Series &anodic, const Series &cathodic);
    const Series &Anodic() const { return anodic_; }
    const Series &Cathodic() const { return cathodic_; }

    static const QColor AnodicColor, CathodicColor;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    Series anodic_, cathodic_;
};

} // namespace redox
