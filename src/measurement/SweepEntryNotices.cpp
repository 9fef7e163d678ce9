#include "measurement/SweepEntryNotices.h"

#include <cmath>

namespace redox
{

namespace
{

// A long entry (pasted by mistake) is named by its start only.
QString Quoted(QStringView text)
{
    constexpr qsizetype shown = 24;
    const QString t =
        text.size() > shown ? text.left(shown).toString() + QStringLiteral("...") : text.toString();
    return u'"' + t + u'"';
}

QString Notice(const QString &what, QStringView text, const QString &inForce)
{
    return what + u' ' + Quoted(text) + QStringLiteral(" is not used; ") + inForce;
}

// Up to ten significant digits: enough to recognise what was typed before.
QString Number(double value)
{
    return QString::number(value, 'g', 10);
}

} // namespace

QString SweepSpeedNotice(QStringView text, const SweepParameters &sweep)
{
    return Notice(QStringLiteral("Sweep speed"), text,
                  sweep.SweepSpeed > 0
                      ? Number(sweep.SweepSpeed * 1000) + QStringLiteral(" mV/s stays in force.")
                      : QStringLiteral("there is no sweep speed to run with."));
}

QString PotStepNotice(QStringView text, const SweepParameters &sweep)
{
    return Notice(QStringLiteral("Potential step"), text,
                  sweep.PotStep != 0 // its sign is the direction of a running leg
                      ? Number(std::abs(sweep.PotStep) * 1000) +
                            QStringLiteral(" mV stays in force.")
                      : QStringLiteral("there is no potential step to run with."));
}

QString CyclesNotice(QStringView text, const SweepParameters &sweep)
{
    return Notice(QStringLiteral("Number of cycles"), text,
                  sweep.Cycles > 0
                      ? QString::number(sweep.Cycles) + QStringLiteral(" stays in force.")
                      : QStringLiteral("there is no number of cycles to run with."));
}

} // namespace redox
