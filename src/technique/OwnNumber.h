#pragma once

#include "measurement/DataSet.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace redox
{

// A technique's own field reads its text as a whole number in the field's
// unit: "12.5" or "-3e2", nothing else, so that a slip of the keyboard is
// refused with a notice instead of read as 0.
std::optional<double> OwnNumberOf(QStringView text);

// Why an own field's text is not taken.
QString OwnNumberNotice(QStringView text, const SweepParameters &numbers);

// The rule of an own field: its number, times `scale` (V per mV, s per ms),
// into place `Place` of the technique's numbers.
template <int Place, double Scale>
bool TakeOwnNumber(QStringView text, SweepParameters &numbers, QString &)
{
    const std::optional<double> value = OwnNumberOf(text);
    if (!value)
        return false;
    numbers.Own[Place] = *value * Scale;
    return true;
}

} // namespace redox
