/*
 * Builds the text for a run's start from the locale's short date and its long time format with the
 * zone fields removed. TimeFormatWithoutZone scans the format once: text in quotes is copied
 * untouched, and each run of "t" is dropped together with the blank that separated it.
 */
#include "common/DateTimeText.h"

namespace redox
{

QString TimeFormatWithoutZone(const QString &format)
{
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            kept += c;
            continue;
        }
        if (quoted || c != u't') {
            kept += c;
            continue;
        }
        while (i + 1 < format.size() && format.at(i + 1) == u't')
            ++i;
        // The zone's separating blank goes with it: before it, or after it
        // when the zone comes first.
        if (!kept.isEmpty() && kept.back().isSpace()) {
            while (!kept.isEmpty() && kept.back().isSpace())
                kept.chop(1);
        } else {
            // With nothing kept before the zone, the blanks after it go instead, so "tt HH:mm"
            // becomes "HH:mm".
            while (i + 1 < format.size() && format.at(i + 1).isSpace())
                ++i;
        }
    }
    return kept.trimmed();
}

QString RunStartDateTimeText(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(),
                           TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace redox
