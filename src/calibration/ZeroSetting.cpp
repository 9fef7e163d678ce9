/*
 * Computes the count offset that zeroes a reading, checks it against a limit, and gives its texts.
 * The zero shown is always 2048 minus the offset.
 */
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
    // A zero scale would divide by zero, so no offset is given.
    if (scale == 0)
        return std::nullopt;
    // Example: offset 2048, reading 0.003, scale 0.001 gives 2051, so ZeroOf returns -3 and the
    // text is "-3.00".
    const double offset = countOffset + reading / scale;
    // Catches an infinite or NaN result from a huge reading, so it is never stored.
    if (!std::isfinite(offset))
        return std::nullopt;
    return offset;
}

double ZeroOf(double countOffset)
{
    return kNominalZeroCode - countOffset;
}

bool ZeroWithin(double countOffset, double limit)
{
    return std::fabs(ZeroOf(countOffset)) <= limit;
}

QString ZeroRefusedText(double countOffset, double limit)
{
    // With limit 100 the span reads "-100 .. 100". Zero decimals are used because the limits are
    // whole counts.
    const QString span = FixedText(-limit, 0) + QStringLiteral(" .. ") + FixedText(limit, 0);
    return QStringLiteral("The zero would be %1, outside %2: the reading is not of a zero "
                          "input. Let the reading settle, check the cell and the range, and "
                          "set the zero again.")
        .arg(ZeroTextOf(countOffset), span);
}

QString ZeroTextOf(double countOffset)
{
    return FixedText(kNominalZeroCode - countOffset, 2);
}

} // namespace redox
