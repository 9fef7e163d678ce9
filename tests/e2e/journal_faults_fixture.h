#pragma once

#include "app/app_fixture.h"
#include "app/ui/RecoveryJournal.h"
#include "graph/GraphDrawing.h"
#include "graph/ui/PlotArea.h"
#include "journal/JournalFiles.h"
#include "journal/JournalFormat.h"
#include "journal/JournalReader.h"
#include "measurement/PointFlagStore.h"
#include "support/FillingDisk.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <bit>
#include <optional>
#include <tuple>
#include <unistd.h>

namespace redox::test
{

// The couple on a current axis of +-1 uA: the program picks the 1 uA range,
// whose converter ends far below the couple's peaks, so points clip.
inline const QByteArray kClippingSetup = "[Setup]\r\n"
                                         "C min=-1\r\nC max=1\r\nC units=uA\r\n"
                                         "[Simulator]\r\n"
                                         "Cell=Redox\r\n"
                                         "Double layer=0\r\n"
                                         "Board errors=0\r\n";

class JournalFaults : public AppFixture
{
  protected:
    // The user's data folder, where a journal goes when the settings folder
    // cannot take it, is one of the test's own; no runtime folder.
    void SetUp() override
    {
        for (const char *name : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv("XDG_DATA_HOME", QFile::encodeName(elsewhere_.filePath("data")));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override
    {
        for (const auto &[name, set, value] : saved_)
            set ? qputenv(name, value) : qunsetenv(name);
    }
    // Nowhere but the settings folder takes a journal.
    void NoOtherFolder()
    {
        QFile file(elsewhere_.filePath("a-file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        qputenv("XDG_DATA_HOME", QFile::encodeName(elsewhere_.filePath("a-file/data")));
    }

    TSDIAppForm &StartIn(const QString &configDir)
    {
        windows = std::make_unique<AppWindows>(configDir, prompter, HelpDir());
        windows->Station->simulator().time().detachClock();
        return *windows->SDIAppForm;
    }
    void Tick(int ticks)
    {
        for (int i = 0; i < ticks && Form().Document().Data().RunState != rsIdle; ++i)
            windows->Station->run().Tick();
    }
    void RunToEnd()
    {
        Form().BitBtnRun->click();
        Tick(3000);
        ASSERT_EQ(Form().Document().Data().RunState, rsIdle);
    }
    RecoveryJournal &Recovery() { return windows->Commands->journal(); }
    QTemporaryDir elsewhere_;
    std::vector<std::tuple<const char *, bool, QByteArray>> saved_;
    journal::RunJournal &Journal() { return Recovery().Journal(); }
    // The program goes without its close, as in a crash.
    void Crash()
    {
        Journal().Flush();
        windows.reset();
    }
    void ClearJournals(const QString &folder)
    {
        for (const QString &path : journal::AbandonedJournals(folder))
            QFile::remove(path);
    }
    std::vector<QString> MessagesContaining(const QString &part) const
    {
        std::vector<QString> found;
        for (const auto &m : prompter.messages)
            if (m.text.contains(part))
                found.push_back(m.text);
        return found;
    }
    // A Shift-click that moves point `index` to the height of `current`.
    void ShiftClick(int index, double current)
    {
        PlotArea *plot = Form().PaintBox2;
        const DataPoint &p = Form().Document().Data().Points[std::size_t(index)];
        const int height = plot->Image().height();
        const QPoint at = ToPixel(Form().Graph, height, p.Potential, p.Current);
        emit plot->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, at);
        emit plot->MouseUp(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, at);
        const QPoint to = ToPixel(Form().Graph, height, p.Potential, current);
        emit plot->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, to);
        emit plot->MouseUp(Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, to);
    }
};

inline bool SameBits(const DataPoint &a, const DataPoint &b)
{
    return std::bit_cast<std::uint64_t>(a.Potential) == std::bit_cast<std::uint64_t>(b.Potential) &&
           std::bit_cast<std::uint64_t>(a.Current) == std::bit_cast<std::uint64_t>(b.Current);
}

} // namespace redox::test

