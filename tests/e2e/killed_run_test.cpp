#include "app/app_fixture.h"
#include "app/ui/RecoveryJournal.h"
#include "journal/JournalFiles.h"
#include "journal/JournalReader.h"

#include <QProcess>
#include <bit>
#include <csignal>

using namespace redox;
using namespace redox::test;

namespace
{

// The program itself, in a folder of its own: the settings folder of a
// program whose folder is writable is that folder, so the child's journal
// lands in this test's folder and nowhere else.
class KilledRun : public AppFixture
{
  protected:
    QString CopyProgram()
    {
        const QString program = dir.filePath("redoxlab");
        EXPECT_TRUE(QFile::copy(QStringLiteral(REDOXLAB_PROGRAM), program));
        return program;
    }
};

} // namespace

TEST_F(KilledRun, AProgramKilledMidRunLosesAtMostItsLastSecondAndTheNextStartRecoversTheRest)
{
    const QString program = CopyProgram();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(program, {QStringLiteral("--run")});
    ASSERT_TRUE(child.waitForStarted());

    // The journal appears when the run starts: from then on the default
    // sweep completes a point every 10 ms of the instrument's timer.
    QElapsedTimer clock;
    clock.start();
    const auto journals = [&] { return QDir(dir.path()).entryList({"redoxlab-unsaved-*"}); };
    ASSERT_TRUE(WaitFor([&] { return !journals().isEmpty(); }, 60000))
        << child.readAllStandardError().toStdString();
    const qint64 runStartedBy = clock.elapsed();
    QThread::msleep(3000);
    const qint64 killedAt = clock.elapsed();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    const QStringList left = journal::AbandonedJournals(ConfigDir());
    ASSERT_EQ(left.size(), 1) << "the killed program holds its journal no more";
    const journal::JournalContents read = journal::ReadJournalFile(left.first());
    // Every point due by a second before the kill is there. The run started
    // no later than its journal was seen, so this many were due at least.
    const std::size_t dueSecondBefore = std::size_t((killedAt - runStartedBy - 1000) / 10);
    EXPECT_GE(read.Points.size(), dueSecondBefore);
    EXPECT_LE(read.Points.size(), std::size_t((killedAt + 1000) / 10)) << "more than measured";
    EXPECT_FALSE(read.PointCount) << "the run never ended";
    ASSERT_GE(read.Points.size(), 100u);
    // The default sweep's first leg: 0 mV down in steps of 1 mV.
    for (std::size_t i = 0; i < 100; ++i)
        ASSERT_NEAR(read.Points[i].Potential, -0.001 * double(i), 1e-9) << "point " << i;

    // Started again over the same settings folder, the program offers them.
    TSDIAppForm &form = Start();
    prompter.answers.push_back(Prompter::Yes);
    windows->Commands->journal().OfferRecovery();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(
        prompter.messages[0].text.endsWith(QStringLiteral("(%1 points)?").arg(read.Points.size())));
    ASSERT_EQ(form.Document().Data().PointCount, std::int32_t(read.Points.size()));
    for (std::size_t i = 0; i < read.Points.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(form.Document().Data().Points[i].Current),
                  std::bit_cast<std::uint64_t>(read.Points[i].Current))
            << "point " << i;
    EXPECT_FALSE(form.Document().Data().DataSaved);
    EXPECT_FALSE(QFile::exists(left.first())) << "this program's own journal took them over";
}
