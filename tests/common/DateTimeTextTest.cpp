/*
 * Checks the two date and time texts of the program: TimeFormatWithoutZone must drop only the zone
 * field from a time format, leaving quoted text such as 'tt' alone, and RunStartDateTimeText must
 * give the locale's short date and long time with no zone, checked for a German, a US and the C
 * locale.
 */
#include "common/DateTimeText.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace redox
{
namespace
{

TEST(DateTimeText, TimeFormatsLoseTheirZoneAndNothingElse)
{
    struct Case {
        const char *format, *kept;
    };
    const std::vector<Case> cases = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"HH 'h' mm 'min' ss 's' t", "HH 'h' mm 'min' ss 's'"},
        {"HH:mm:ss 'tt' t", "HH:mm:ss 'tt'"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    // The zone field may come first, last or in long form, and a format without it comes back
    // unchanged.
    for (const Case &c : cases)
        EXPECT_EQ(TimeFormatWithoutZone(QString::fromLatin1(c.format)), QString::fromLatin1(c.kept))
            << c.format;
}

TEST(DateTimeText, RunStartIsShortDateAndLongTimeWithoutTheZone)
{
    const QDateTime when(QDate(2026, 12, 15), QTime(14, 5, 9), QTimeZone("Europe/Berlin"));
    struct Case {
        const char *locale, *text;
    };
    for (const Case &c : std::vector<Case>{{"de_DE", "15.12.26 14:05:09"},
                                           {"en_US", "12/15/26 2:05:09 PM"},
                                           {"C", "15 Dec 2026 14:05:09"}}) {
        const QString text = RunStartDateTimeText(when, QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.locale;
        // A Berlin time in December would carry CET if the zone were written.
        EXPECT_FALSE(text.contains(u"CET")) << c.locale;
    }
}

} // namespace
} // namespace redox
