#include "app/ui/AppWindows.h"
#include "app/ui/TSDIAppForm.h"
#include "common/AppPaths.h"
#include "common/ui/Prompter.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("redoxlab"));

    redox::QtPrompter prompter;
    redox::AppWindows windows(redox::DefaultConfigDir(), prompter, redox::ProgramDir());
    prompter.setParent(windows.SDIAppForm.get());
    windows.Show();
    return app.exec();
}
