#include "calibration/ZeroSetting.h"

#include "common/NumberText.h"

#include <cmath>

namespace redox
{

namespace
{

constexpr double kNominalZeroCode = 2048;

} // namespace

std::optional<double> ZeroedCountOffset(double countOffset, double reading, double scale)
{
    if (scale == 0)
        return std::nullopt;
    const double offset = countOffset + reading / scale;
    if (!std::isfinite(offset))
        return std::nullopt;
    return offset;
}

QString ZeroTextOf(double countOffset)
{
    return FixedText(kNominalZeroCode - countOffset, 2);
}

} // namespace redox
