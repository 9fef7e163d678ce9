#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace redox
{

// A locale's time format with its time-zone fields ("t" and longer runs of
// "t") and the blanks that separate them taken out; quoted text stays.
QString TimeFormatWithoutZone(const QString &format);

// The date and time a run started: the locale's short date, one blank, and
// its long time without the zone. The zone name would make the text longer
// than "Run time:" has room for, and a data file read elsewhere gains
// nothing from the abbreviation of the PC's zone.
QString RunStartDateTimeText(const QDateTime &when, const QLocale &locale);

} // namespace redox
