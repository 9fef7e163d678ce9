#include "app/ui/HelpWindow.h"
#include "app_fixture.h"
#include "series/SeriesFiles.h"

#include <QAction>
#include <QTextBrowser>

namespace redox::test
{
namespace
{

using HelpPage = AppFixture;

// The page tells how a speed with decimals is written in a file name; a
// changed rule must not leave the page behind.
TEST_F(HelpPage, SeriesSectionShowsTheFileNamesTheProgramWrites)
{
    TSDIAppForm &f = Start();
    f.Helpindex1->trigger();
    auto *help = f.findChild<HelpWindow *>();
    ASSERT_NE(help, nullptr);
    const QString page = help->Browser->toPlainText();
    EXPECT_TRUE(page.contains("Series of runs"));
    for (const char *speed : {"50", "2.5", "0.5"}) {
        const SeriesSpeedList list = ParseSeriesSpeeds(QLatin1String(speed));
        ASSERT_EQ(list.Speeds.size(), 1u) << speed;
        const QString name = SeriesFileName("fc", list.Speeds[0]);
        EXPECT_TRUE(page.contains(name)) << name.toStdString();
    }
}

} // namespace
} // namespace redox::test
