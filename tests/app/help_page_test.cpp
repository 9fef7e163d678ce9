#include "app/cli/SimulatedRun.h"
#include "app/ui/HelpWindow.h"
#include "app_fixture.h"
#include "measurement/RunPlan.h"
#include "series/SeriesFiles.h"

#include <QAction>
#include <QLocale>
#include <QTextBrowser>

namespace redox::test
{
namespace
{

// The help page as the operator opens it from the Help menu.
class HelpPage : public AppFixture
{
  protected:
    QString PageText()
    {
        Start().Helpindex1->trigger();
        auto *help = Form().findChild<HelpWindow *>();
        EXPECT_NE(help, nullptr);
        return help ? help->Browser->toPlainText() : QString();
    }
};

// The operator meets these texts in the device dialog and looks them up on
// the help page; a reworded message must not leave the page behind.
TEST_F(HelpPage, HardwareSectionExplainsSetUpAndEveryDeviceTestText)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    for (const char *text : {"Connecting the hardware",
                             "modprobe ppdev",
                             "lp group",
                             "bidirectional",
                             "PS/2",
                             "EPP",
                             "BIOS",
                             "/proc/ioports",
                             "testing",
                             "OK",
                             "not ready",
                             "port in use by another program",
                             "the port cannot read (one-way SPP mode)",
                             "is missing: load the ppdev module",
                             "exists but access is denied",
                             "no parallel port at address",
                             "needs root rights",
                             "is locked out by the kernel",
                             "this kernel has no I/O port support",
                             "refused"}) {
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    }
}

// The page tells how a speed with decimals is written in a file name; a
// changed rule must not leave the page behind.
TEST_F(HelpPage, SeriesSectionShowsTheFileNamesTheProgramWrites)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains("Series of runs"));
    for (const char *speed : {"50", "2.5", "0.5"}) {
        const SeriesSpeedList list = ParseSeriesSpeeds(QLatin1String(speed));
        ASSERT_EQ(list.Speeds.size(), 1u) << speed;
        const QString name = SeriesFileName("fc", list.Speeds[0]);
        EXPECT_TRUE(page.contains(name)) << name.toStdString();
    }
}

// The fit and the study say in words why a value is no result or a file
// is left out; each of those words is explained on the page.
TEST_F(HelpPage, FitAndStudyExplainWhatTheyLeaveOut)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    for (const char *text : {"Converged after N iterations.",
                             "Stopped after N iterations without converging.",
                             "Fit cancelled.",
                             "Not fitted:",
                             "not determined",
                             "at the upper bound",
                             "0.99",
                             "Area=0",
                             "Use peaks read from flagged points",
                             "no cathodic peak",
                             "pure noise",
                             "same sweep speed",
                             "--area: '0' is not a positive number"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    }
}

// The limits the page names are the program's own: a changed limit must not
// leave the page behind.
TEST_F(HelpPage, FilesAndCommandLineSectionsNameTheLimitsInForce)
{
    const QString page = PageText();
    ASSERT_FALSE(page.isEmpty());
    const QString runHours =
        QStringLiteral("more than %1 hours").arg(cli::kMostSimulatedSeconds / 3600);
    EXPECT_TRUE(page.contains(runHours)) << runHours.toStdString();
    const QString points =
        QLocale(QLocale::English).toString(MaxRunPoints) + QStringLiteral(" points");
    EXPECT_TRUE(page.contains(points)) << points.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral(".redoxlab-save")));
}

} // namespace
} // namespace redox::test
