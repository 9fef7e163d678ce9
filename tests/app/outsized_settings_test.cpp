#include "app/app_fixture.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <sys/stat.h>

using namespace redox;
using namespace redox::test;

namespace
{

class OutsizedSettings : public AppFixture
{
  protected:
    static bool Sparse(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(qint64(64) << 30);
    }
    std::size_t MessagesContaining(const QString &part) const
    {
        std::size_t n = 0;
        for (const auto &m : prompter.messages)
            n += m.text.contains(part);
        return n;
    }
};

} // namespace

// A settings file the program cannot sensibly read never stops the start:
// it starts with the defaults, says so once, and at its close leaves the
// user's file as it is rather than replacing it by defaults.
TEST_F(OutsizedSettings, AnUnreadableSettingsFileGivesTheDefaultsAndIsKept)
{
    struct Case {
        const char *name;
        std::function<bool(const QString &)> make;
    };
    const std::vector<Case> cases = {
        {"64 GB sparse file", &OutsizedSettings::Sparse},
        {"link to /dev/zero",
         [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"named pipe",
         [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(IniPath());
        ASSERT_TRUE(c.make(IniPath()));
        const QFileInfo before(IniPath());
        prompter.messages.clear();

        TSDIAppForm &form = Start();
        EXPECT_EQ(MessagesContaining(QStringLiteral("The settings were not read")), 1u);
        EXPECT_EQ(form.PotStepEdit->text(), QStringLiteral("1")) << "the default step";
        form.PotStepEdit->setText(QStringLiteral("2"));
        form.FileExit1->trigger();
        windows.reset();
        const QFileInfo after(IniPath());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(MessagesContaining(QStringLiteral("not written over")), 1u)
            << "the close says why the settings were not kept";
    }
}

// Outsized calibration files: the start-up goes on with the uncalibrated
// defaults instead of aborting on the memory a read would take.
TEST_F(OutsizedSettings, OutsizedCalibrationFilesDoNotStopTheStart)
{
    for (const char *name : {"psx416.cal", "psxg417.cal", "psxg474.cal"})
        ASSERT_TRUE(Sparse(dir.filePath(QLatin1String(name))));
    TSDIAppForm &form = Start();
    // The program measures with the defaults.
    form.BitBtnRun->click();
    for (int i = 0; i < 3000 && form.Document().Data().RunState != rsIdle; ++i)
        windows->Station->run().Tick();
    EXPECT_EQ(form.Document().Data().RunState, rsIdle);
    EXPECT_GT(form.Document().Data().PointCount, 100);
    prompter.answers.push_back(Prompter::No);
    form.FileExit1->trigger();
    windows.reset();
    for (const char *name : {"psx416.cal", "psxg417.cal", "psxg474.cal"})
        EXPECT_EQ(QFileInfo(dir.filePath(QLatin1String(name))).size(), qint64(64) << 30) << name;
}
