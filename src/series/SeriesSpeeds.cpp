/*
 * Turns the typed list of sweep speeds into distinct positive values, or into one message for the
 * first bad entry. Entries are split at commas, semicolons and whitespace, and each must be a
 * plain decimal number. Each speed keeps its normalised text beside its value, so duplicates and
 * file names use one spelling.
 */
#include "series/SeriesSpeeds.h"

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
    // Example: integer "007" and fraction "50" give "7.5"; "00" keeps one "0"; an empty integer
    // part, as in ".5", gives "0.5".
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

} // namespace

SeriesSpeedList ParseSeriesSpeeds(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    // Digits with an optional point and fraction; signs and exponents do not match. "5.", ".5" and
    // even "." match, the last being refused below.
    static const QRegularExpression plain(QStringLiteral("^(\\d*)(?:\\.(\\d*))?$"));

    SeriesSpeedList list;
    // Clears any speeds collected so far, so a failed parse returns only the problem.
    const auto fail = [&list](const QString &problem) {
        list.Speeds.clear();
        list.Problem = problem;
        return list;
    };
    QSet<QString> seen;
    for (const QString &entry : text.split(separators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = plain.match(entry);
        if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty())) {
            // A leading minus gets the message about positive speeds instead of the general one.
            if (entry.startsWith(u'-'))
                return fail(QStringLiteral("\"%1\": a sweep speed must be greater than 0 mV/s.")
                                .arg(entry));
            return fail(QStringLiteral("\"%1\" is not a sweep speed: write speeds in mV/s as "
                                       "plain numbers, such as 50 or 2.5.")
                            .arg(entry));
        }
        // The limit counts significant decimals only: "2.5000" passes because trailing zeros are
        // dropped, "2.5001" fails.
        if (m.captured(2).size() > kMaxDecimals &&
            Normalised(m.captured(1), m.captured(2)).section(u'.', 1).size() > kMaxDecimals)
            return fail(QStringLiteral("\"%1\": a sweep speed may have at most %2 decimals.")
                            .arg(entry)
                            .arg(kMaxDecimals));
        const QString normal = Normalised(m.captured(1), m.captured(2));
        const double value = normal.toDouble();
        // Catches entries such as "0" or "0.000", which match the pattern but are not positive.
        if (!(value > 0))
            return fail(
                QStringLiteral("\"%1\": a sweep speed must be greater than 0 mV/s.").arg(entry));
        // Duplicates are compared on the normalised text, so "50" and "50.0" are the same speed.
        if (seen.contains(normal))
            return fail(QStringLiteral("%1 mV/s is in the list twice: each speed is run once.")
                            .arg(normal));
        seen.insert(normal);
        list.Speeds.push_back({normal, value});
    }
    // Reached when the text is empty or holds only separators.
    if (list.Speeds.empty())
        return fail(QStringLiteral("Enter the sweep speeds of the series in mV/s, such as "
                                   "\"10, 20, 50, 100\"."));
    return list;
}

} // namespace redox
