#pragma once

#include "app/ui/AppWindows.h"
#include "app/ui/TSDIAppForm.h"
#include "app/ui/Workbench.h"
#include "support/FakePrompter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace redox::test
{

// Lets the event loop run until done() holds or ms have passed.
template <typename Done> bool WaitFor(Done done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

inline void Wait(int ms)
{
    WaitFor([] { return false; }, ms);
}

// The program's windows over a settings folder of their own, answering
// every dialog from a script.
class AppFixture : public ::testing::Test
{
  protected:
    QString ConfigDir() const { return dir.path() + u'/'; }
    QString IniPath() const { return dir.filePath("redoxlab.ini"); }
    static QString HelpDir() { return QDir(REDOX_FIXTURES "/../../../docs").absolutePath() + u'/'; }

    void WriteIni(const QByteArray &text)
    {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QStringList IniLines() const
    {
        QFile f(IniPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // The simulated boards run as fast as the CPU lets them rather than at
    // the PC's pace, so a sweep ticked by hand ends without waiting it out;
    // and their time follows only the port traffic, so a busy machine that
    // holds the test up between two ticks makes no point late.
    TSDIAppForm &Start()
    {
        windows = std::make_unique<AppWindows>(ConfigDir(), prompter, HelpDir());
        windows->Bench->simulator().time().detachClock();
        return *windows->SDIAppForm;
    }
    TSDIAppForm &Form() { return *windows->SDIAppForm; }
    // File, Save As to `path`; the bytes written there (empty, with a
    // failure, when no file was written).
    QByteArray SavedAs(const QString &path)
    {
        prompter.fileNames.push_back(path);
        Form().FileSaveAs1->trigger();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    QTemporaryDir dir;
    FakePrompter prompter;
    std::unique_ptr<AppWindows> windows;
};

} // namespace redox::test
