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

using namespace redox;
using namespace redox::test;

namespace
{

// The couple on a current axis of +-1 uA: the program picks the 1 uA range,
// whose converter ends far below the couple's peaks, so points clip.
const QByteArray kClippingSetup = "[Setup]\r\n"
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
        windows->Bench->simulator().time().detachClock();
        return *windows->SDIAppForm;
    }
    void Tick(int ticks)
    {
        for (int i = 0; i < ticks && Form().Data.RunState != rsIdle; ++i)
            windows->Bench->run().Tick();
    }
    void RunToEnd()
    {
        Form().BitBtnRun->click();
        Tick(3000);
        ASSERT_EQ(Form().Data.RunState, rsIdle);
    }
    RecoveryJournal &Recovery() { return windows->Bench->journal(); }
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
        const DataPoint &p = Form().Data.Points[std::size_t(index)];
        const int height = plot->Image().height();
        const QPoint at = ToPixel(Form().Graph, height, p.Potential, p.Current);
        emit plot->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, at);
        emit plot->MouseUp(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, at);
        const QPoint to = ToPixel(Form().Graph, height, p.Potential, current);
        emit plot->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, to);
        emit plot->MouseUp(Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, to);
    }
};

bool SameBits(const DataPoint &a, const DataPoint &b)
{
    return std::bit_cast<std::uint64_t>(a.Potential) == std::bit_cast<std::uint64_t>(b.Potential) &&
           std::bit_cast<std::uint64_t>(a.Current) == std::bit_cast<std::uint64_t>(b.Current);
}

} // namespace

// Only "Discard" gives a measurement up: Esc and the close button answer
// Cancel, and the journal waits for the next start.
TEST_F(JournalFaults, OnlyDiscardAtTheRecoveryQuestionDeletesTheJournal)
{
    struct Case {
        const char *name;
        std::optional<Prompter::Button> answer; // none: the box is closed unanswered
        bool journalKept;
        bool recovered;
    };
    const std::vector<Case> cases = {
        {"Esc", Prompter::Cancel, true, false},
        {"the box closed", std::nullopt, true, false},
        {"Discard", Prompter::Discard, false, false},
        {"Yes", Prompter::Yes, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        RunToEnd();
        const QString path = Journal().Path();
        const std::int32_t count = Form().Data.PointCount;
        Crash();

        prompter.messages.clear();
        TSDIAppForm &again = Start();
        if (c.answer)
            prompter.answers.push_back(*c.answer);
        Recovery().OfferRecovery();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].buttons, Prompter::Yes | Prompter::Discard | Prompter::Cancel);
        EXPECT_EQ(QFile::exists(path), c.journalKept);
        EXPECT_EQ(again.Data.PointCount, c.recovered ? count : 0);
        if (c.journalKept) {
            // Asked again at the next start.
            Recovery().OfferRecovery();
            EXPECT_EQ(prompter.messages.size(), 2u);
        }
        windows.reset();
        ClearJournals(ConfigDir());
    }
}

// Clipped points come back clipped, so peaks and the report go on treating
// them as unsound.
TEST_F(JournalFaults, RecoveryRestoresThePointFlags)
{
    WriteIni(kClippingSetup);
    Start();
    RunToEnd();
    const DataSet measured = Form().Data;
    const FlagCounts counts = CountPointFlags(measured);
    ASSERT_GT(counts.clipped, 0) << "the run must clip for this test to mean anything";
    Crash();

    TSDIAppForm &again = Start();
    prompter.answers.push_back(Prompter::Yes);
    Recovery().OfferRecovery();
    ASSERT_EQ(again.Data.PointCount, measured.PointCount);
    const auto n = std::size_t(measured.PointCount);
    EXPECT_EQ(std::vector<std::uint8_t>(again.Data.PointFlags.begin(), again.Data.PointFlags.begin() + long(n)),
              std::vector<std::uint8_t>(measured.PointFlags.begin(), measured.PointFlags.begin() + long(n)));
    EXPECT_EQ(again.Data.MostLateStep, measured.MostLateStep);
    EXPECT_EQ(CountPointFlags(again.Data).clipped, counts.clipped);
    EXPECT_EQ(PointFlagLines(again.Data), PointFlagLines(measured)) << "a save writes the same [Flags]";
}

// A Shift-click makes the data unsaved: it is journalled, whether the data
// came from a run not yet saved, a save just made or a file just opened,
// and a crash after it gives back the moved point.
TEST_F(JournalFaults, ShiftClickEditsAreJournalledAndRecovered)
{
    struct Case {
        const char *name;
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        {"unsaved run", [] {}},
        {"just saved",
         [this] {
             prompter.fileNames.push_back(dir.filePath("saved.rxd"));
             Form().FileSave1->trigger();
             ASSERT_TRUE(Form().Data.DataSaved);
             ASSERT_FALSE(Journal().Active());
         }},
        {"just opened",
         [this] {
             prompter.fileNames.push_back(dir.filePath("opened.rxd"));
             Form().FileSave1->trigger();
             prompter.fileNames.push_back(dir.filePath("opened.rxd"));
             Form().FileOpen1->trigger();
             ASSERT_TRUE(Form().Data.DataSaved);
             ASSERT_FALSE(Journal().Active());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        RunToEnd();
        c.before();
        const std::vector<DataPoint> before = Form().Data.Points;
        ShiftClick(100, 45.10e-6);
        ShiftClick(300, -3.5e-6);
        ASSERT_FALSE(Form().Data.DataSaved);
        std::vector<std::size_t> moved;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!SameBits(before[i], Form().Data.Points[i]))
                moved.push_back(i);
        ASSERT_EQ(moved.size(), 2u);
        const std::vector<DataPoint> edited = Form().Data.Points;
        const std::int32_t count = Form().Data.PointCount;
        ASSERT_TRUE(Journal().Active());
        Crash();

        TSDIAppForm &again = Start();
        prompter.answers.push_back(Prompter::Yes);
        Recovery().OfferRecovery();
        ASSERT_EQ(again.Data.PointCount, count);
        for (std::size_t i : moved)
            EXPECT_TRUE(SameBits(again.Data.Points[i], edited[i])) << "point " << i;
        windows.reset();
        ClearJournals(ConfigDir());
    }
}

// A damaged setup record costs the setup, not the points.
TEST_F(JournalFaults, ADamagedSetupRecordStillOffersThePoints)
{
    Start();
    RunToEnd();
    const std::vector<DataPoint> measured = Form().Data.Points;
    const std::int32_t count = Form().Data.PointCount;
    const QString path = Journal().Path();
    Crash();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(journal::kMagicSize + 5 + 3));
        file.write("!");
    }
    TSDIAppForm &again = Start();
    prompter.answers.push_back(Prompter::Yes);
    Recovery().OfferRecovery();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("setup and description were damaged")))
        << prompter.messages[0].text.toStdString();
    ASSERT_EQ(again.Data.PointCount, count);
    for (std::size_t i = 0; i < std::size_t(count); ++i)
        ASSERT_TRUE(SameBits(again.Data.Points[i], measured[i])) << "point " << i;
}

// What the recovery cannot read at start-up neither stops the start nor
// goes: a 64 GB sparse journal, a journal named link to /dev/zero and one
// too damaged to hold a point are named once and left as they are.
TEST_F(JournalFaults, UnreadableJournalsAreToldOnceAndKept)
{
    const QString sparse = journal::JournalPathFor(ConfigDir(), 9001);
    const QString zero = journal::JournalPathFor(ConfigDir(), 9002);
    const QString damaged = journal::JournalPathFor(ConfigDir(), 9003);
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(64) << 30));
    }
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(journal::kMagic) + QByteArray(300, '\x5a'));
    }
    Start();
    RunToEnd();
    const QString real = Journal().Path();
    Crash();

    Start();
    prompter.answers.push_back(Prompter::Cancel);
    Recovery().OfferRecovery();
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Question);
    const QString told = prompter.messages[1].text;
    for (const QString &path : {sparse, zero, damaged})
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path))) << told.toStdString();
    EXPECT_FALSE(told.contains(QDir::toNativeSeparators(real)));
    for (const QString &path : {sparse, real, damaged})
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(zero).isSymLink());
    EXPECT_EQ(QFileInfo(sparse).size(), qint64(64) << 30);
}

// A full disk during a run is told at once (status bar and one message),
// the journal with the gap stays until a fresh complete one replaces it as
// soon as there is room, and a crash after that loses nothing.
TEST_F(JournalFaults, AFullDiskIsToldOnceAndAFreshJournalFollowsWhenThereIsRoom)
{
    NoOtherFolder();
    for (const auto kind : {FillingDisk::Kind::SmallTmpfs, FillingDisk::Kind::FileSizeLimit}) {
        QTemporaryDir folder;
        auto disk = std::make_unique<FillingDisk>(kind, folder.path());
        SCOPED_TRACE(disk->name());
        if (!disk->ready())
            continue; // the tmpfs needs root
        prompter.messages.clear();
        TSDIAppForm &form = StartIn(folder.path() + u'/');
        form.BitBtnRun->click();
        Tick(5);
        Journal().Flush();
        ASSERT_TRUE(Journal().Healthy());

        disk->fill(4096);
        for (int i = 0; i < 200 && Journal().Healthy() && form.Data.RunState != rsIdle; ++i) {
            Tick(5);
            Journal().Flush();
        }
        ASSERT_FALSE(Journal().Healthy()) << "the disk never filled";
        const QString broken = Journal().Path();
        Recovery().Poll();
        Tick(5);
        Recovery().Poll();
        EXPECT_EQ(Recovery().StatusText(), QStringLiteral("Not journalled"));
        EXPECT_EQ(MessagesContaining(QStringLiteral("recovery journal cannot be written")).size(), 1u);
        EXPECT_TRUE(QFile::exists(broken));

        disk->free();
        Recovery().Poll();
        EXPECT_TRUE(Recovery().StatusText().isEmpty());
        EXPECT_TRUE(Journal().Healthy());
        EXPECT_FALSE(QFile::exists(broken));
        Tick(3000);
        ASSERT_EQ(form.Data.RunState, rsIdle);
        const std::vector<DataPoint> measured = form.Data.Points;
        const std::int32_t count = form.Data.PointCount;
        Crash();

        TSDIAppForm &again = StartIn(folder.path() + u'/');
        prompter.answers.push_back(Prompter::Yes);
        Recovery().OfferRecovery();
        ASSERT_EQ(again.Data.PointCount, count);
        for (std::size_t i = 0; i < std::size_t(count); ++i)
            ASSERT_TRUE(SameBits(again.Data.Points[i], measured[i])) << "point " << i;
        windows.reset();
        disk.reset();
    }
}

// A settings folder that cannot be written: the run says so when it starts
// and journals to the user's data folder, where the next start finds it.
TEST_F(JournalFaults, AnUnwritableSettingsFolderJournalsElsewhereAndSaysSo)
{
    {
        QFile f(dir.filePath("a-file"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString unwritable = dir.filePath("a-file/settings/"); // under a file: even root cannot
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);

    TSDIAppForm &form = StartIn(unwritable);
    RunToEnd();
    EXPECT_EQ(QDir(Journal().Folder()), QDir(dataFolder));
    const auto told = MessagesContaining(QStringLiteral("cannot be written, so the recovery journal"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(dataFolder)));
    EXPECT_TRUE(Recovery().StatusText().startsWith(QStringLiteral("Journal in ")));
    const std::int32_t count = form.Data.PointCount;
    Crash();

    TSDIAppForm &again = StartIn(unwritable);
    prompter.answers.push_back(Prompter::Yes);
    Recovery().OfferRecovery();
    EXPECT_EQ(again.Data.PointCount, count);
    prompter.answers.push_back(Prompter::No);
    again.FileNew1->trigger();
    EXPECT_TRUE(journal::AbandonedJournals(dataFolder).isEmpty());
}

// Recovering on a full disk: the measurement comes back into the window, but
// its old journal stays, byte for byte, until this program's fresh journal
// of it is complete; a second crash before that still leaves it.
TEST_F(JournalFaults, RecoveringOnAFullDiskKeepsTheOldJournalUntilAFreshOneIsComplete)
{
    NoOtherFolder();
    for (const auto kind : {FillingDisk::Kind::SmallTmpfs, FillingDisk::Kind::FileSizeLimit}) {
        QTemporaryDir folder;
        auto disk = std::make_unique<FillingDisk>(kind, folder.path());
        SCOPED_TRACE(disk->name());
        if (!disk->ready())
            continue; // the tmpfs needs root
        prompter.messages.clear();
        StartIn(folder.path() + u'/');
        RunToEnd();
        const QString old = Journal().Path();
        const std::int32_t count = Form().Data.PointCount;
        Crash();
        QFile oldFile(old);
        ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
        const QByteArray oldBytes = oldFile.readAll();
        oldFile.close();

        disk->fill(1024);
        TSDIAppForm &again = StartIn(folder.path() + u'/');
        prompter.answers.push_back(Prompter::Yes);
        Recovery().OfferRecovery();
        ASSERT_EQ(again.Data.PointCount, count);
        EXPECT_EQ(MessagesContaining(QStringLiteral("recovery journal cannot be written")).size(), 1u);
        EXPECT_EQ(Recovery().StatusText(), QStringLiteral("Not journalled"));
        ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(oldFile.readAll(), oldBytes);
        oldFile.close();
        Crash(); // the second crash
        EXPECT_EQ(journal::AbandonedJournals(folder.path()), QStringList{old});

        StartIn(folder.path() + u'/');
        prompter.answers.push_back(Prompter::Yes);
        Recovery().OfferRecovery();
        disk->free();
        Recovery().Poll();
        EXPECT_TRUE(Journal().Healthy());
        EXPECT_FALSE(QFile::exists(old)) << "replaced once the fresh journal was complete";
        EXPECT_EQ(journal::ReadJournalFile(Journal().Path()).Points.size(), std::size_t(count));
        windows.reset();
        disk.reset();
    }
}

// In a shared folder, another user's journal (of a program running or not)
// is neither offered to this user, nor named, nor deleted.
TEST_F(JournalFaults, AnotherUsersJournalIsLeftToThem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    Start();
    RunToEnd();
    const QString theirs = Journal().Path();
    Crash();
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 54321, 54321), 0);
    const qint64 size = QFileInfo(theirs).size();

    Start();
    Recovery().OfferRecovery();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(QFileInfo(theirs).size(), size);
    prompter.answers.push_back(Prompter::No);
    Form().FileNew1->trigger();
    Form().FileExit1->trigger();
    EXPECT_TRUE(QFile::exists(theirs));
}
