/*
 * Opens the help page from the Help menu and checks that its plain text holds each hardware set-up
 * term and each text the device test can show, failing once for every string that is missing.
 */
#include "app/ui/HelpWindow.h"
#include "app_fixture.h"

#include <QAction>
#include <QTextBrowser>

namespace redox::test
{
namespace
{

using HelpPage = AppFixture;

// The operator meets these texts in the device dialog and looks them up on
// the help page; a reworded message must not leave the page behind.
TEST_F(HelpPage, HardwareSectionExplainsSetUpAndEveryDeviceTestText)
{
    TSDIAppForm &f = Start();
    f.Helpindex1->trigger();
    // The menu action creates the help window as a child of the form; the assertion stops the test
    // before the null window is dereferenced.
    auto *help = f.findChild<HelpWindow *>();
    ASSERT_NE(help, nullptr);
    // Plain text drops the page's markup, so each string matches as the operator reads it.
    const QString page = help->Browser->toPlainText();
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
        // Streaming the string names which text the page lacks.
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    }
}

} // namespace
} // namespace redox::test
