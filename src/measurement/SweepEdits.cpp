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
    const double period = std::abs(sweep.PotStep / sweep.SweepSpeed);
    if (!std::isfinite(period * 1000))
        return QStringLiteral("Measurement period: too long");
    return QStringLiteral("Measurement period: ") + PeriodText(period);
}

namespace
{

// Both edits derive the same period; it needs a sweep speed, which once
// accepted is always positive. A pair whose period overflows (a tiny speed
// with a large step) keeps the last finite period: the period text says it is
// too long and a run refuses to start, so no infinity reaches the run, the
// damping or the charge.
void UpdatePeriod(SweepParameters &sweep, QString &periodText)
{
    if (sweep.SweepSpeed > 0) {
        const double period = std::abs(sweep.PotStep / sweep.SweepSpeed);
        if (std::isfinite(period))
            sweep.MeasPeriod = period;
    }
    periodText = MeasurementPeriodText(sweep);
}

// Reading "1e400" gives the largest double, which is a number like any
// other here; only what is not positive after the unit conversion (a
// subnormal that vanishes) is ignored.
bool UsablePositive(double v)
{
    return v > 0 && std::isfinite(v);
}

} // namespace

bool SweepEditChange(QStringView text, SweepParameters &sweep, QString &periodText)
{
    const double speed = StrToFloat(text) / 1000;
    if (!UsablePositive(speed))
        return false;
    sweep.SweepSpeed = speed;
    UpdatePeriod(sweep, periodText);
    return true;
}

bool PotStepEditChange(QStringView text, SweepParameters &sweep, QString &periodText)
{
    const double step = StrToFloat(text) / 1000;
    if (!UsablePositive(step))
        return false;
    sweep.PotStep = step;
    UpdatePeriod(sweep, periodText);
    return true;
}

namespace
{

// The whole entry is a count: blanks, an optional sign and digits only.
bool WholeCount(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    return true;
}

} // namespace

bool CyclesEditChange(QStringView text, SweepParameters &sweep)
{
    // "1e9" or "2.5" read as far as they are a count would run one or two
    // cycles without a word; they are not taken, and the notice says so.
    if (!WholeCount(text))
        return false;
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

void TakeSweepTexts(QStringView speed, QStringView step, QStringView cycles, QStringView prePot,
                    QStringView preTime, SweepParameters &sweep)
{
    QString periodText;
    SweepEditChange(speed, sweep, periodText);
    PotStepEditChange(step, sweep, periodText);
    CyclesEditChange(cycles, sweep);
    PrePotEditChange(prePot, sweep);
    PreTimeEditChange(preTime, sweep);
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
    data.PointTimes.clear();
    data.SampledAtStepEnd = false;
    data.PointParts.clear();
}

void ResetDataSetForNew(DataSet &data)
{
    data.PointCount = 0;
    data.DataSaved = false;
    data.AskFileName = true;
    data.DataFileName.clear();
    data.RunStartText.clear();
    data.PointTimes.clear();
    data.SampledAtStepEnd = false;
    data.PointParts.clear();
}

} // namespace redox
