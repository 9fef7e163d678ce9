#pragma once

#include "app/ui/AppWindows.h"
#include "app/ui/RunStation.h"
#include "app/ui/TSDIAppForm.h"
#include "app/ui/MainCommands.h"
#include "support/FakePrompter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <type_traits>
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

// A control of the window by its object name: one of its own, not one of a
// dialog over it that goes by the same name.
template <typename T> T *FormChild(QWidget &window, const char *name)
{
    for (T *found : window.findChildren<T *>(QLatin1String(name))) {
        if constexpr (std::is_base_of_v<QWidget, T>)
            if (found->window() != &window && qobject_cast<const QDialog *>(found->window()))
                continue;
        return found;
    }
    ADD_FAILURE() << "no control " << name;
    return nullptr;
}

// What a test does instead of the program where the main window hands on
// its work; the program's own work where nothing is set.
struct WorkInstead {
    std::function<bool()> Save;
    std::function<void()> SaveAs, Open, Print, PrinterSetup;
    std::function<void()> Run, Stop, TurnSweep;
    std::function<bool()> DeviceTest;
    std::function<void()> PotentiostatOff, RestoreZoomTexts, ClosePortDriver;
    std::function<int()> SelectedDevice;
    std::function<void(ProfileFile &)> WritePageSetup;
};

class SpiedWindows final : public AppWindows
{
  public:
    SpiedWindows(const QString &configDir, Prompter &prompter, const QString &helpDir,
                 const WorkInstead &instead)
        : AppWindows(configDir, prompter, helpDir), instead_(instead)
    {
    }

  protected:
    bool Save() override { return instead_.Save ? instead_.Save() : AppWindows::Save(); }
    void SaveAs() override { Either(instead_.SaveAs, [this] { AppWindows::SaveAs(); }); }
    void Open() override { Either(instead_.Open, [this] { AppWindows::Open(); }); }
    void Print() override { Either(instead_.Print, [this] { AppWindows::Print(); }); }
    void PrinterSetup() override { Either(instead_.PrinterSetup, [this] { AppWindows::PrinterSetup(); }); }
    void Run() override { Either(instead_.Run, [this] { AppWindows::Run(); }); }
    void Stop() override { Either(instead_.Stop, [this] { AppWindows::Stop(); }); }
    void TurnSweep() override { Either(instead_.TurnSweep, [this] { AppWindows::TurnSweep(); }); }
    bool DeviceTest() override
    {
        return instead_.DeviceTest ? instead_.DeviceTest() : AppWindows::DeviceTest();
    }
    void PotentiostatOff() override
    {
        Either(instead_.PotentiostatOff, [this] { AppWindows::PotentiostatOff(); });
    }
    void RestoreZoomTexts() override
    {
        Either(instead_.RestoreZoomTexts, [this] { AppWindows::RestoreZoomTexts(); });
    }
    void ClosePortDriver() override
    {
        Either(instead_.ClosePortDriver, [this] { AppWindows::ClosePortDriver(); });
    }
    int SelectedDevice() override
    {
        return instead_.SelectedDevice ? instead_.SelectedDevice() : AppWindows::SelectedDevice();
    }
    void WritePageSetup(ProfileFile &file) override
    {
        if (instead_.WritePageSetup)
            instead_.WritePageSetup(file);
        else
            AppWindows::WritePageSetup(file);
    }

  private:
    static void Either(const std::function<void()> &instead, const std::function<void()> &own)
    {
        if (instead)
            instead();
        else
            own();
    }

    const WorkInstead &instead_;
};

// The program's windows over a settings folder of their own, answering
// every dialog from a script; `work` takes over what the main window hands
// on where a test sets it.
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
        windows = std::make_unique<SpiedWindows>(ConfigDir(), prompter, HelpDir(), work);
        windows->Station->simulator().time().detachClock();
        return *windows->SDIAppForm;
    }
    TSDIAppForm &Form() { return *windows->SDIAppForm; }
    // File, Save As to `path`; the bytes written there (empty, with a
    // failure, when no file was written).
    QByteArray SavedAs(const QString &path)
    {
        prompter.fileNames.push_back(path);
        FormChild<QAction>(Form(), "FileSaveAs1")->trigger();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    QTemporaryDir dir;
    FakePrompter prompter;
    WorkInstead work;
    std::unique_ptr<AppWindows> windows;
};

} // namespace redox::test
