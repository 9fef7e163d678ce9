/*
 * Lets a typed number outside the spin box's range pass while typing and brings it to the nearer
 * limit once the typing is fixed up. For any other input, the ordinary spin box handling applies.
 */
#include "app/ui/SnappingSpinBox.h"

#include <algorithm>

namespace redox
{

SnappingSpinBox::SnappingSpinBox(QWidget *parent) : QSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

std::optional<long long> SnappingSpinBox::TypedNumber(const QString &input) const
{
    QString t = input;
    // Prefix and suffix are removed, so only the number remains to parse.
    if (t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (t.endsWith(suffix()))
        t.chop(suffix().size());
    bool ok = false;
    const long long value = t.trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

QValidator::State SnappingSpinBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    // Only a parsable number is let through; text that is not a number stays Invalid.
    if (state == QValidator::Invalid && TypedNumber(input))
        return QValidator::Intermediate; // fixup brings it into range
    return state;
}

void SnappingSpinBox::fixup(QString &input) const
{
    // Clamped to the limits: with a range of 10 to 99, "1" becomes 10 and "150" becomes 99, shown
    // with the prefix and suffix again.
    if (const auto typed = TypedNumber(input))
        input = prefix() + QString::number(std::clamp<long long>(*typed, minimum(), maximum())) +
                suffix();
    else
        QSpinBox::fixup(input);
}

} // namespace redox
