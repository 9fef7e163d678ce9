#include "measurement/SweepEdits.h"

#include "common/NumberText.h"

#include <cmath>
#include <limits>

namespace redox
{

QString MeasurementPeriodText(const SweepParameters &sweep)
{
    if (!(sweep.SweepSpeed > 0))
        return QStringLiteral("Measurement period: no sweep speed");
    return QStringLiteral("Measurement period: ") + FixedText(sweep.MeasPeriod * 1000, 1) +
           QStringLiteral(" ms");
}

namespace
{

// Both edits derive the same period; it needs a sweep speed, which once
// accepted is always positive.
void UpdatePeriod(SweepParameters &sweep, QString &periodText)
{
    if (sweep.SweepSpeed > 0)
        sweep.MeasPeriod = std::abs(sweep.PotStep / sweep.SweepSpeed);
    periodText = MeasurementPeriodText(sweep);
}

// A value of the largest double (what reading "1e999" gives) is no usable
// speed or step: it would make the period 0 or the point count overflow.
bool UsablePositive(double v)
{
    return v > 0 && v < std::numeric_limits<double>::max();
}

} // namespace

bool SweepEditChange(QStringView text, SweepParameters &sweep, QString &periodText)
{
    const double v = StrToFloat(text);
    if (!UsablePositive(v))
        return false;
    sweep.SweepSpeed = v / 1000;
    UpdatePeriod(sweep, periodText);
    return true;
}

bool PotStepEditChange(QStringView text, SweepParameters &sweep, QString &periodText)
{
    const double v = StrToFloat(text);
    if (!UsablePositive(v))
        return false;
    sweep.PotStep = v / 1000;
    UpdatePeriod(sweep, periodText);
    return true;
}

bool CyclesEditChange(QStringView text, SweepParameters &sweep)
{
    const std::int32_t v = StrToIntPrefix(text);
    if (v <= 0)
        return false;
    sweep.Cycles = v;
    return true;
}

void PrePotEditChange(QStringView text, SweepParameters &sweep)
{
    sweep.PrePot = StrToFloat(text) * 0.001;
}

void PreTimeEditChange(QStringView text, SweepParameters &sweep)
{
    const double v = StrToFloat(text);
    sweep.PreTime = v < 0 ? 0 : v;
}

bool StopOnClickSwitchesOff(bool nowChecked, std::int32_t runState)
{
    return runState == rsIdle && !nowChecked;
}

std::int32_t PlannedPointCount(double minPotential, double maxPotential, std::int32_t cycles,
                               double potStep)
{
    const double points =
        std::abs(maxPotential - minPotential) * (2.0 * cycles + 1) / std::abs(potStep);
    if (!std::isfinite(points) || points < 0 ||
        points > double(std::numeric_limits<std::int32_t>::max()))
        return 0;
    const std::int64_t rounded = Round(points);
    return rounded > std::numeric_limits<std::int32_t>::max() ? 0 : std::int32_t(rounded);
}

void ResetDataSetAtStart(DataSet &data)
{
    data.PointCount = 0;
    data.RunState = rsIdle;
    data.DataSaved = true;
    data.AskFileName = true;
    data.RunStartText.clear();
    data.DataFileName.clear();
}

void ResetDataSetForNew(DataSet &data)
{
    data.PointCount = 0;
    data.DataSaved = false;
    data.AskFileName = true;
    data.DataFileName.clear();
    data.RunStartText.clear();
}

} // namespace redox
