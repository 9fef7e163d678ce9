#include "app/cli/CommandLine.h"
#include "app/cli/RunCommandLine.h"
#include "app/cli/StandardStreams.h"
#include "app/ui/AppWindows.h"
#include "common/AppPaths.h"
#include "common/InstanceNumber.h"
#include "common/ui/Prompter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>

namespace
{

QStringList Arguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The command-line modes open no window, so they run on the offscreen
// platform: a script on a machine without a display gets its files too.
int RunWindowless(int argc, char **argv, const redox::cli::Request &request)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("redoxlab"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = redox::cli::RunCommandLine(request, redox::DefaultConfigDir(), out, err);
    // Output that did not arrive is a failure, whatever the command made of it.
    if (QString why; !redox::cli::FinishStandardOutput(out, &why)) {
        err << "redoxlab: standard output: " << why << Qt::endl;
        return redox::cli::kExitFailed;
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    redox::cli::GuardStandardStreams();
    const redox::cli::Request request = redox::cli::ParseCommandLine(Arguments(argc, argv));
    if (request.mode != redox::cli::Request::Mode::Window)
        return RunWindowless(argc, argv, request);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("redoxlab"));

    // A second program running beside the first says so in its title.
    const redox::InstanceNumber instance(redox::InstanceLockDir());
    redox::QtPrompter prompter;
    redox::AppWindows windows(redox::DefaultConfigDir(), prompter, redox::HelpDir());
    windows.Start(instance.Number(), prompter, request.File, request.Run);
    return app.exec();
}
