/*
 * Turns the text of a series' value list into normalised values for one parameter, or into a
 * single problem message. ParseSeriesValues splits the text, matches each entry against a
 * plain-number pattern, normalises its digits with Normalised, then checks sign, decimals and
 * repeats in that order. The first failure clears the values and ends the parse. MessagesFor picks
 * the wording by whether the parameter is the sweep speed, and ParseSeriesSpeeds is the same parse
 * with the sweep speed as parameter.
 */
#include "series/SeriesValues.h"

#include <QRegularExpression>
#include <QSet>

namespace redox
{

namespace
{

// Three decimals name every speed a potentiostat sweeps at, down to 1 uV/s,
// and keep the file names short.
constexpr int kMaxDecimals = 3;

// The digits of a plain number without the zeros that do not change it.
QString Normalised(const QString &integer, const QString &fraction)
{
    // Leading zeros go but one digit stays: "050" gives "50" and "000" gives "0". An empty integer
    // part, as in ".5", becomes "0", giving "0.5".
    QString whole = integer;
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString decimals = fraction;
    while (!decimals.isEmpty() && decimals.back() == u'0')
        decimals.chop(1);
    return decimals.isEmpty() ? whole : whole + u'.' + decimals;
}

// What a list is told when it cannot be run; the sweep speed's texts name
// it as the series always has.
struct ListMessages {
    QString notANumber;  // %1: the entry
    QString notPositive; // %1: the entry
    QString decimals;    // %1: the entry, %2: the decimals
    QString twice;       // %1: the value
    QString empty;
};

// For a field other than the sweep speed, notPositive stays empty, since the parse only uses it
// for the sweep speed.
ListMessages MessagesFor(const SeriesParameter &p)
{
    if (IsSweepSpeed(p))
        return {QStringLiteral("\"%1\" is not a sweep speed: write speeds in mV/s as "
                               "plain numbers, such as 50 or 2.5."),
                QStringLiteral("\"%1\": a sweep speed must be greater than 0 mV/s."),
                QStringLiteral("\"%1\": a sweep speed may have at most %2 decimals."),
                QStringLiteral("%1 mV/s is in the list twice: each speed is run once."),
                QStringLiteral("Enter the sweep speeds of the series in mV/s, such as "
                               "\"10, 20, 50, 100\".")};
    const QString unit = p.Unit.isEmpty() ? QString() : u' ' + p.Unit;
    const QString in = p.Unit.isEmpty() ? QString() : QStringLiteral(" in ") + p.Unit;
    // The three-argument arg fills %1, %2 and %3 at once and puts a fresh "%1" back in the first
    // place, so the entry can still be filled in later.
    return {QStringLiteral("\"%1\" is not a value of %2: write values%3 as plain numbers, "
                           "such as 50 or 2.5.")
                .arg(QStringLiteral("%1"), p.Caption, in),
            QString(),
            QStringLiteral("\"%1\": a value may have at most %2 decimals."),
            QStringLiteral("%1") + unit + QStringLiteral(" is in the list twice: each value is run once."),
            QStringLiteral("Enter the values of %1 for the series%2, such as \"10, 20, 50\".")
                .arg(p.Caption, in)};
}

} // namespace

SeriesParameter SweepSpeedParameter()
{
    return {QStringLiteral("Sweep speed"), QStringLiteral("Sweep speed"), QStringLiteral("mV/s")};
}

bool IsSweepSpeed(const SeriesParameter &parameter)
{
    // Only the key is compared, so a field the host reports under that key counts as the sweep
    // speed whatever its caption or unit.
    return parameter.Key == SweepSpeedParameter().Key;
}

SeriesValueList ParseSeriesValues(const QString &text, const SeriesParameter &parameter)
{
    // Runs of commas, semicolons and blanks count as one separator, and SkipEmptyParts drops the
    // empty parts left by separators at either end.
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    // Accepts "5.", ".5" and "-2". "+5" and "1e3" do not match. A lone "-" or "." matches with no
    // digits and is refused just below.
    static const QRegularExpression plain(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?$"));

    const bool positive = IsSweepSpeed(parameter);
    const ListMessages say = MessagesFor(parameter);
    SeriesValueList list;
    const auto fail = [&list](const QString &problem) {
        list.Values.clear();
        list.Problem = problem;
        return list;
    };
    QSet<QString> seen;
    for (const QString &entry : text.split(separators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = plain.match(entry);
        const bool signedEntry = m.hasMatch() && !m.captured(1).isEmpty();
        if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()) ||
            (signedEntry && positive)) {
            // For the sweep speed, any entry starting with a minus is reported as not positive
            // rather than as not a number.
            if (positive && entry.startsWith(u'-'))
                return fail(say.notPositive.arg(entry));
            return fail(say.notANumber.arg(entry));
        }
        // Trailing zeros do not count: "1.2340" normalises to "1.234" and passes, while "1.2345"
        // is refused.
        if (m.captured(3).size() > kMaxDecimals &&
            Normalised(m.captured(2), m.captured(3)).section(u'.', 1).size() > kMaxDecimals)
            return fail(say.decimals.arg(entry).arg(kMaxDecimals));
        QString normal = Normalised(m.captured(2), m.captured(3));
        // "-0" stays "0", so it and "0" are the same value for the repeat check.
        if (signedEntry && normal != QLatin1String("0"))
            normal.prepend(u'-');
        const double value = normal.toDouble();
        // Catches "0" and "0.000", which are well formed but not above zero.
        if (positive && !(value > 0))
            return fail(say.notPositive.arg(entry));
        // Repeats are found on the normalised text, so "50" and "050.0" clash, and the message
        // names "50".
        if (seen.contains(normal))
            return fail(say.twice.arg(normal));
        seen.insert(normal);
        list.Values.push_back({normal, value});
    }
    if (list.Values.empty())
        return fail(say.empty);
    return list;
}

SeriesValueList ParseSeriesSpeeds(const QString &text)
{
    return ParseSeriesValues(text, SweepSpeedParameter());
}

} // namespace redox
