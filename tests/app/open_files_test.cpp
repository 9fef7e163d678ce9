/*
 * Tests the ways a data file gets opened: by path through Commands, through File Open and Add
 * overlay answered from the prompter's queues, by drag and drop, and from the recent-files menu.
 * It also checks the window title, refusal of files that are not data files, and the order rules
 * of RecentFileList. kFixture is a data file with two points in nA that every opening test reuses.
 */
#include "app/RecentFileList.h"
#include "app/ui/FileDrop.h"
#include "app/ui/GraphTools.h"
#include "app_fixture.h"
#include "common/ProfileFile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace redox::test
{
namespace
{

// Cleaned by name: the test program's own fixtures folder need not exist.
const QString kFixture =
    QDir::cleanPath(QStringLiteral(REDOX_FIXTURES "/../../files/fixtures/example.rxd"));

class OpeningFiles : public AppFixture
{
  protected:
    // Finds the recent-files menu by object name, giving null when the form has none.
    QMenu *Recent() { return Form().findChild<QMenu *>(QStringLiteral("RecentFiles1")); }
    // What a file manager sends when a file is let go over the window.
    void Drop(const QString &path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&Form(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Form(), &drop);
        Wait(20);
    }
};

TEST_F(OpeningFiles, AFileNamedAtStartOpensAsFileOpenWould)
{
    TSDIAppForm &form = Start();
    ASSERT_TRUE(windows->Commands->OpenFile(kFixture));
    EXPECT_EQ(form.Document().Data().PointCount, 2);
    EXPECT_EQ(form.CurrUnitBox->currentText(), QStringLiteral("nA"));
    EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("example.rxd")));
}

// Open and Add overlay always started in the program's folder, whatever
// folder the operator had just worked in.
TEST_F(OpeningFiles, OpenAndAddOverlayStartWhereTheOperatorLastOpenedOrSavedAlsoNextTime)
{
    // The prompter answers each dialog with "cancel" unless a name is queued. startsIn returns the
    // folder the dialog was offered.
    TSDIAppForm &form = Start();
    QAction *addOverlay = windows->Commands->graphTools().AddOverlay1;
    const auto startsIn = [&](QAction *command) {
        command->trigger(); // answered "cancel"
        return prompter.fileDirs.back();
    };
    EXPECT_EQ(startsIn(FormChild<QAction>(form, "FileOpen1")), QString()) << "nothing opened or saved yet";

    // The queued name answers the next open dialog, so File Open loads the fixture.
    prompter.fileNames.push_back(kFixture);
    FormChild<QAction>(form, "FileOpen1")->trigger();
    ASSERT_EQ(form.Document().Data().PointCount, 2);
    const QString fixtures = QFileInfo(kFixture).absolutePath();
    EXPECT_EQ(startsIn(FormChild<QAction>(form, "FileOpen1")), fixtures);
    EXPECT_EQ(startsIn(addOverlay), fixtures);

    ASSERT_TRUE(QDir(dir.path()).mkpath("saved"));
    const QString saved = dir.filePath("saved");
    // Saving elsewhere makes the save folder the one both commands start in.
    SavedAs(QDir(saved).filePath("copy.rxd"));
    EXPECT_EQ(startsIn(FormChild<QAction>(form, "FileOpen1")), saved);
    EXPECT_EQ(startsIn(addOverlay), saved);

    form.close();
    windows.reset();
    TSDIAppForm &next = Start();
    EXPECT_EQ(startsIn(FormChild<QAction>(next, "FileOpen1")), saved) << "kept in the settings file";
    // Add overlay takes a list of files, so its answer goes in fileLists.
    prompter.fileLists.push_back({kFixture});
    windows->Commands->graphTools().AddOverlay1->trigger();
    EXPECT_EQ(startsIn(FormChild<QAction>(next, "FileOpen1")), fixtures) << "an overlay opened is a folder worked in";
}

// Several programs at once all had the title "Cyclic voltammetry": the
// title names the file, and a second program says which one it is. The
// report prints the caption alone.
TEST_F(OpeningFiles, TheTitleNamesTheFileAndWhichProgramItIs)
{
    TSDIAppForm &form = Start();
    EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry");
    // A number other than 1 is appended in brackets, and an opened file's name goes before it.
    form.SetInstanceNumber(2);
    EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry [2]");
    ASSERT_TRUE(windows->Commands->OpenFile(kFixture));
    EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry [example.rxd] [2]");
    // The report caption has the file name but no instance number.
    EXPECT_EQ(windows->Commands->ReportContents().Caption, "Cyclic voltammetry [example.rxd]");
    FormChild<QAction>(form, "FileNew1")->trigger();
    EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry [2]");
    form.SetInstanceNumber(1);
    EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry") << "the first program has no number";
}

TEST_F(OpeningFiles, AFileThatIsNoDataFileIsRefusedWithAMessage)
{
    Start();
    QFile picture(dir.filePath("picture.rxd"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // Bytes that are no data file under a data-file name: the open is refused with a message and
    // no points are loaded.
    picture.write(QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
    picture.close();
    EXPECT_FALSE(windows->Commands->OpenFile(picture.fileName()));
    EXPECT_FALSE(prompter.messages.empty());
    EXPECT_EQ(Form().Document().Data().PointCount, 0);
}

TEST_F(OpeningFiles, ADroppedFileAsksAboutUnsavedDataFirst)
{
    TSDIAppForm &form = Start();
    // Points are made present and unsaved by hand so that a drop has to ask about them first.
    form.Document().Data().PointCount = 1;
    form.Document().Data().Points.resize(2);
    form.Document().Data().DataSaved = false;
    // Cancel stops the drop and keeps the points, while the later No discards them and opens the
    // file.
    prompter.answers.push_back(Prompter::Cancel);
    Drop(kFixture);
    EXPECT_EQ(form.Document().Data().PointCount, 1) << "Cancel keeps the unsaved points";
    ASSERT_FALSE(prompter.messages.empty());

    prompter.answers.push_back(Prompter::No);
    Drop(kFixture);
    EXPECT_EQ(form.Document().Data().PointCount, 2);
}

TEST_F(OpeningFiles, DropsOfOtherThingsAreNotTaken)
{
    Start();
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(kFixture), QUrl::fromLocalFile(kFixture)});
    QMimeData folder;
    folder.setUrls({QUrl::fromLocalFile(dir.path())});
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.rxd"))});
    // Plain text, two files, a folder and a remote URL each give an empty name. Only a single
    // local file is taken.
    for (const QMimeData *mime : {&text, &two, &folder, &remote})
        EXPECT_TRUE(FileDrop::DroppedFile(mime).isEmpty());
    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(kFixture)});
    EXPECT_EQ(FileDrop::DroppedFile(&one), kFixture);
}

TEST_F(OpeningFiles, RecentFilesAreListedAndKeptInTheirOwnSection)
{
    Start();
    ASSERT_TRUE(windows->Commands->OpenFile(kFixture));
    QMenu *recent = Recent();
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions().first()->data().toString(), QFileInfo(kFixture).absoluteFilePath());

    Form().close();
    windows.reset();
    // The opened file's absolute path is stored as File1 in the list's own section.
    const ProfileFile ini(IniPath());
    EXPECT_EQ(ini.ReadString(RecentFileList::Section, QStringLiteral("File1"), QString()),
              QFileInfo(kFixture).absoluteFilePath());

    // The next start offers it again, and choosing it opens it.
    Start();
    ASSERT_EQ(Recent()->actions().size(), 1);
    Recent()->actions().first()->trigger();
    EXPECT_EQ(Form().Document().Data().PointCount, 2);
}

TEST(RecentFileListOrder, NewestFirstWithoutRepeatsAndLimited)
{
    RecentFileList list;
    // Adds MaxFiles + 2 names, so f0 and f1 fall off the end. Adding f4 again moves it to the
    // front without a second copy, leaving f2 the oldest.
    for (int i = 0; i < RecentFileList::MaxFiles + 2; ++i)
        list.Add(QStringLiteral("/data/f%1.rxd").arg(i));
    list.Add(QStringLiteral("/data/f4.rxd"));
    ASSERT_EQ(list.Files().size(), RecentFileList::MaxFiles);
    EXPECT_EQ(list.Files().first(), QStringLiteral("/data/f4.rxd"));
    EXPECT_EQ(list.Files().count(QStringLiteral("/data/f4.rxd")), 1);
    EXPECT_FALSE(list.Files().contains(QStringLiteral("/data/f0.rxd")));
    EXPECT_EQ(list.Files().last(), QStringLiteral("/data/f2.rxd"));
}

} // namespace
} // namespace redox::test
