#pragma once

#include <QString>

namespace redox::electrochem
{

// What a value must be to describe a cell.
enum class FieldRule { Any, NonNegative, Positive, Fraction, AboveAbsoluteZero };

// The number a text holds when it holds nothing else (blanks around it
// aside): optional sign, digits with "." as the separator, optional exponent.
// Nothing for anything else, also for values beyond the range of a double.
bool StrictNumber(const QString &text, double *value);

// Why `text` cannot be the value of a field named `name` (in `unit`) under
// `rule`, as the message to show; empty when it can.
QString ParameterProblem(const QString &name, const QString &unit, FieldRule rule,
                         const QString &text);

} // namespace redox::electrochem
