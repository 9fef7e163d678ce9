#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace redox::fit
{

// The fit seen at a glance: above, the measured points that entered the fit
// (grey dots) with the fitted curve over them; below, on a scale of its own,
// the residuals (measured minus fitted) against the same potentials, with
// the zero line. A model that misses the data shows there as a wave in the
// residuals long before it shows on the curves. Currents in the display
// unit; empty until a fit has ended.
class FitPlot final : public QWidget
{
    Q_OBJECT

  public:
    explicit FitPlot(QWidget *parent = nullptr);

    // Points (V, A) of the measurement, the fitted curve (a NaN current
    // breaks it) and the residuals, shown in `unit` (`unitFactor` A per
    // unit).
    void Show(std::vector<DataPoint> measured, std::vector<DataPoint> fitted,
              std::vector<DataPoint> residuals, double unitFactor, const QString &unit);
    void Clear();

    const std::vector<DataPoint> &Measured() const { return measured_; }
    const std::vector<DataPoint> &Fitted() const { return fitted_; }
    const std::vector<DataPoint> &Residuals() const { return residuals_; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    std::vector<DataPoint> measured_, fitted_, residuals_;
    double unitFactor_ = 1;
    QString unit_;
};

} // namespace redox::fit
