/*
 * Checks opening, saving, Save As, text export and Exit through the main form's actions, comparing
 * the bytes of the files on disk. The fixture writes data files from a shared setup section plus a
 * description and point lines, and marks the data unsaved by sending mouse signals straight to the
 * plot. Prompter is fed the file names, filters and answers before the triggered action asks for
 * them, and it records the captions, filters and messages it was shown. Several tests also look at
 * the window title, the status panel and the file named by the report.
 */
#include "app/app_fixture.h"
#include "app/ui/MainCommands.h"
#include "files/DataFile.h"
#include "graph/ui/PlotArea.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <optional>

#include <sys/stat.h>

using namespace redox;
using namespace redox::test;

namespace
{

// The Setup section shared by every file the tests write, with CRLF line ends as the format uses.
// With C units of nA, a point line's current of 1.00 opens as 1e-9 A.
const QByteArray kSetup = "[Setup]\r\n"
                          "Date time=03.02.2016 14:05:09\r\n"
                          "C min=-10000\r\n"
                          "C max=10000\r\n"
                          "C units=nA\r\n"
                          "Damping=0\r\n"
                          "Damping units=%\r\n"
                          "P start=0\r\n"
                          "P end=0\r\n"
                          "P min=-100\r\n"
                          "P max=1000\r\n"
                          "Start direction=0\r\n"
                          "Sweep speed=100\r\n"
                          "Potential step=1\r\n"
                          "Number of cycles=1\r\n";

// Returns a marker instead of empty bytes when the file cannot be opened, so a missing file never
// compares equal to an empty one.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

// Fails the test unless every byte is written.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class SavingAndOpening : public AppFixture
{
  protected:
    // A data file of the worked example's setup with the given point lines.
    QString dataFile(const char *name, const QByteArray &description, const QByteArray &points)
    {
        const QString path = dir.filePath(QLatin1String(name));
        // Writes the sections in the order Setup, Info, Data, each description line ending in
        // CRLF.
        writeBytes(path, kSetup + "[Info]\r\n" + description + "[Data]\r\n" + points);
        return path;
    }
    QString fileA()
    {
        // A.rxd and B.rxd differ in description and currents, so an overwrite of one with the
        // other shows in the bytes.
        return dataFile("A.rxd", "first\r\n", "0.0\t1.00\r\n1.0\t2.00\r\n2.0\t3.00\r\n");
    }
    QString fileB()
    {
        return dataFile("B.rxd", "second\r\n", "0.0\t7.00\r\n1.0\t8.00\r\n2.0\t0.00\r\n");
    }

    // Queues the path for the open dialog and triggers the Open action.
    void open(const QString &path)
    {
        prompter.fileNames.push_back(path);
        FormChild<QAction>(Form(), "FileOpen1")->trigger();
    }
    // Filter 0 saves a data file, and kTextExportFilter selects the text export.
    void saveAs(const QString &path, int filter = 0)
    {
        prompter.saveFilter = filter;
        prompter.fileNames.push_back(path);
        FormChild<QAction>(Form(), "FileSaveAs1")->trigger();
    }

    // Marks the point nearest the middle of the plot, then Shift-clicks near
    // the top: that point's current moves up to there.
    void shiftEditAPoint()
    {
        PlotArea *plot = Form().PaintBox2;
        const QPoint middle(plot->Image().width() / 2, plot->Image().height() / 2);
        const QPoint higher(middle.x(), 2);
        emit plot->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, middle);
        emit plot->MouseUp(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, middle);
        emit plot->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, higher);
        emit plot->MouseUp(Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier, higher);
        // Plain data has no unsaved state, so this assertion fails if the Shift-click moved no
        // point.
        ASSERT_FALSE(Form().Document().Data().DataSaved) << "the Shift-click edited no point";
    }

    // The report names a file only while the points are exactly that file's. It is empty after an
    // edit or once points are measured after a save.
    QString reportedFile() const { return windows->Commands->ReportContents().DataFileName; }
};

} // namespace

TEST_F(SavingAndOpening, CtrlSAfterAnEditSavesIntoTheOpenedFileWithoutADialog)
{
    TSDIAppForm &form = Start();
    const QString a = fileA();
    open(a);
    const QByteArray before = readBytes(a);
    shiftEditAPoint();
    FormChild<QAction>(form, "FileSave1")->trigger();

    // Only the Open dialog was shown: a file that came from disk is saved back into it directly.
    EXPECT_EQ(prompter.fileCaptions, std::vector<QString>{QStringLiteral("Open")})
        << "no save dialog";
    EXPECT_TRUE(form.Document().Data().DataSaved);
    EXPECT_NE(readBytes(a), before) << "the edited point was not written";
    EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry [A.rxd]");
}

// After a Save As into X.rxd, B.rxd is opened and edited, so Ctrl-S must write into B.rxd and
// leave X.rxd byte for byte as it was.
TEST_F(SavingAndOpening, CtrlSNeverWritesIntoTheFileOfAnEarlierSaveAs)
{
    TSDIAppForm &form = Start();
    open(fileA());
    const QString x = dir.filePath("X.rxd");
    saveAs(x);
    const QByteArray savedX = readBytes(x);
    const QString b = fileB();
    const QByteArray originalB = readBytes(b);
    open(b);
    shiftEditAPoint();
    FormChild<QAction>(form, "FileSave1")->trigger();

    EXPECT_EQ(readBytes(x), savedX) << "X.rxd was overwritten with the points of B.rxd";
    EXPECT_NE(readBytes(b), originalB);
    // B.rxd keeps its own description line after the save.
    EXPECT_TRUE(readBytes(b).contains("second\r\n"));
    EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry [B.rxd]");
}

TEST_F(SavingAndOpening, ExitAfterAnEditSavesOnYesAndCloses)
{
    TSDIAppForm &form = Start();
    // Shown first, so isVisible afterwards tells whether Exit closed the window.
    form.show();
    const QString a = fileA();
    open(a);
    const QByteArray before = readBytes(a);
    shiftEditAPoint();
    prompter.answers = {Prompter::Yes};
    form.FileExit1->trigger();

    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Data not saved. Save?");
    EXPECT_NE(readBytes(a), before);
    EXPECT_FALSE(form.isVisible()) << "Yes saved, so the program ends";
}

// Each refused file must give one error message naming it and leave the points, description and
// title of A.rxd as they were. A following Save goes into A.rxd and must not write over the
// refused file.
TEST_F(SavingAndOpening, FileThatIsNoDataFileIsRefusedAndTheCurrentDataStay)
{
    const QString pipe = dir.filePath("pipe.rxd");
    // A FIFO is no regular file, and reading it would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString utf16 = dir.filePath("utf16.rxd");
    const QString setup = QString::fromLatin1(kSetup + "[Info]\r\n[Data]\r\n1\t2\r\n");
    // The right content, but as UTF-16 led by a byte order mark rather than single-byte text.
    writeBytes(utf16,
               QByteArray("\xFF\xFE") +
                   QByteArray(reinterpret_cast<const char *>(setup.utf16()), setup.size() * 2));
    const QString empty = dir.filePath("empty.rxd");
    writeBytes(empty, QByteArray());
    const QString noise = dir.filePath("noise.rxd");
    QByteArray noiseBytes;
    // A fixed, repeatable pattern of bytes that is no data file.
    for (int i = 0; i < 2000; ++i)
        noiseBytes.append(char((i * 131 + 7) % 251));
    writeBytes(noise, noiseBytes);
    const QString picture = dir.filePath("photo.png");
    writeBytes(picture, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10", 24));

    TSDIAppForm &form = Start();
    const QString a = fileA();
    open(a);
    ASSERT_EQ(form.Document().Data().PointCount, 2);
    const QString description = form.Memo1->toPlainText();

    for (const QString &path : {empty, noise, utf16, picture, pipe, QStringLiteral("/dev/null")}) {
        // Bytes are read only from regular files, so the FIFO and /dev/null are never read.
        const QByteArray bytes = QFileInfo(path).isFile() ? readBytes(path) : QByteArray();
        prompter.messages.clear();
        open(path);
        const std::string name = path.toStdString();
        ASSERT_EQ(prompter.messages.size(), 1u) << name;
        EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Error) << name;
        EXPECT_TRUE(prompter.messages[0].text.contains(QFileInfo(path).fileName())) << name;
        EXPECT_EQ(form.Document().Data().PointCount, 2) << name;
        EXPECT_EQ(form.Memo1->toPlainText(), description) << name;
        EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry [A.rxd]") << name;

        FormChild<QAction>(form, "FileSave1")->trigger();
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(readBytes(path), bytes) << name << " was written over";
        }
    }
}

TEST_F(SavingAndOpening, OpeningAndSavingAsUnchangedGivesTheSameBytes)
{
    TSDIAppForm &form = Start();
    // The escaped section-like description line and the negative zeros must come back byte for
    // byte after Save As.
    const QString original = dataFile("tiny.rxd", "\\[Data]\r\nFerrocene\r\n\r\n",
                                      "0.0\t12.35\r\n-0.0\t-0.00\r\n-1.0\t-0.00\r\n-2.0\t0.00\r\n");
    open(original);
    ASSERT_EQ(form.Document().Data().PointCount, 3);
    const QString copy = dir.filePath("copy.rxd");
    saveAs(copy);
    EXPECT_EQ(readBytes(copy), readBytes(original));
}

TEST_F(SavingAndOpening, DescriptionThatLooksLikeSectionsComesBackAfterSaveAndOpen)
{
    TSDIAppForm &form = Start();
    open(fileA());
    // Ends in an empty line, which the memo keeps only with a second line end.
    const QString typed = QStringLiteral("[Data]\n[Setup]\n\\[Info]\nK3[Fe(CN)6]\n\n");
    form.Memo1->setPlainText(typed);
    const QStringList lines = form.DescriptionLines();
    // Four text lines plus the final empty one give five description lines.
    ASSERT_EQ(lines.size(), 5);
    const QString path = dir.filePath("described.rxd");
    saveAs(path);
    form.Memo1->clear();
    prompter.answers = {Prompter::No}; // the cleared description is a change: let it go
    open(path);
    EXPECT_EQ(form.DescriptionLines(), lines);
    EXPECT_EQ(form.Memo1->toPlainText(), typed);
    EXPECT_EQ(form.Document().Data().PointCount, 2);
    // The first point is A.rxd's first line, 1.00 nA, so no description line was read as a point.
    EXPECT_DOUBLE_EQ(form.Document().Data().Points[0].Current, 1e-9) << "no bogus points in front";
}

TEST_F(SavingAndOpening, ReportNamesAFileOnlyWhileThePointsAreExactlyItsOwn)
{
    TSDIAppForm &form = Start();
    const QString a = fileA();
    open(a);
    EXPECT_EQ(reportedFile(), a);
    shiftEditAPoint();
    EXPECT_TRUE(reportedFile().isEmpty()) << "after an edit";
    FormChild<QAction>(form, "FileSave1")->trigger();
    EXPECT_EQ(reportedFile(), a) << "saved again";

    // Starting a run makes the next Save ask for a name, which is why partial.rxd is queued.
    form.BitBtnRun->click();
    for (int i = 0; i < 5; ++i)
        windows->Station->run().Tick();
    const QString partial = dir.filePath("partial.rxd");
    prompter.fileNames.push_back(partial);
    FormChild<QAction>(form, "FileSave1")->trigger();
    EXPECT_EQ(reportedFile(), partial) << "just saved during the run";
    windows->Station->run().Tick();
    // Stopping after one more tick leaves points that partial.rxd does not hold.
    FormChild<QPushButton>(form, "BitBtnStop")->click();
    EXPECT_TRUE(reportedFile().isEmpty()) << "points measured after the save are not in it";
}

// A text export writes a file but changes neither the saved state, the title nor the reported
// file, whether the data were saved or edited.
TEST_F(SavingAndOpening, TextExportLeavesTheSavedStateAsItWas)
{
    TSDIAppForm &form = Start();
    const QString a = fileA();
    open(a);
    const QString text = dir.filePath("export.txt");
    saveAs(text, kTextExportFilter);
    ASSERT_TRUE(QFile::exists(text));
    EXPECT_TRUE(form.Document().Data().DataSaved);
    EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry [A.rxd]");
    EXPECT_EQ(reportedFile(), a);

    shiftEditAPoint();
    saveAs(text, kTextExportFilter);
    EXPECT_FALSE(form.Document().Data().DataSaved)
        << "an export does not save unsaved points either";

    form.show();
    // Save still goes into A.rxd without a dialog after the exports. Once it has saved, Exit
    // closes without asking.
    FormChild<QAction>(form, "FileSave1")->trigger(); // back into A.rxd, no dialog
    EXPECT_TRUE(form.Document().Data().DataSaved);
    form.FileExit1->trigger();
    EXPECT_TRUE(prompter.messages.empty()) << "Exit asked again after the export";
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SavingAndOpening, EachFileDialogOpensOnTheFilterChosenLastTime)
{
    TSDIAppForm &form = Start();
    // The Open dialog's filter is chosen as 1 here and must be offered again at the next Open.
    prompter.openFilter = 1; // "All Files"
    open(fileA());
    saveAs(dir.filePath("export.txt"), kTextExportFilter);
    // A nullopt file name cancels the dialog, which still records the filter it offered.
    prompter.fileNames.push_back(std::nullopt);
    FormChild<QAction>(form, "FileSaveAs1")->trigger();
    prompter.answers = {Prompter::No}; // should Open ask about the data, they may go
    prompter.fileNames.push_back(std::nullopt);
    FormChild<QAction>(form, "FileOpen1")->trigger();
    // Open and Save As each begin on filter 0. The second Save As begins on the text export filter
    // chosen last, and the second Open on filter 1.
    EXPECT_EQ(prompter.offeredFilters, std::vector<int>({0, 0, kTextExportFilter, 1}));
}

// A description typed in belongs to the points on screen: Open, New and Exit
// ask before it is lost, as after any other change.
TEST_F(SavingAndOpening, ADescriptionTypedIntoAnOpenedFileIsOfferedForSaving)
{
    TSDIAppForm &form = Start();
    const QString a = fileA();
    open(a);
    ASSERT_TRUE(form.Document().Data().DataSaved);
    form.Memo1->moveCursor(QTextCursor::End);
    // Typing into the memo of an opened file makes the data unsaved, like an edited point.
    form.Memo1->insertPlainText(QStringLiteral(" at 25 C"));
    EXPECT_FALSE(form.Document().Data().DataSaved);

    prompter.answers = {Prompter::Yes};
    open(fileB());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Data not saved. Save?");
    // Yes saves into A.rxd first, with the typed text on the description's line and ending in
    // CRLF.
    EXPECT_TRUE(readBytes(a).contains("first at 25 C\r\n")) << readBytes(a).constData();
    EXPECT_EQ(form.DescriptionLines(), QStringList{QStringLiteral("second")});
    // The description that Open fills in from B.rxd leaves the data saved.
    EXPECT_TRUE(form.Document().Data().DataSaved) << "a description filled in by Open is no change";
}

// Save As that does not save (cancelled, or failing) changes nothing about
// the file the data came from; a failed save does not leave "Saving" behind.
TEST_F(SavingAndOpening, ASaveAsThatDoesNotSaveLeavesTheSavedStateAndTheStatusAsTheyWere)
{
    // A cancelled dialog shows no message, and a folder that does not exist shows exactly one
    // error.
    const struct {
        const char *what;
        std::optional<QString> answer;
        size_t errors;
    } cases[] = {
        {"cancelled", std::nullopt, 0},
        {"into a folder that does not exist", QStringLiteral("/nonexistent/folder/X.rxd"), 1},
    };
    for (const auto &c : cases) {
        TSDIAppForm &form = Start();
        open(fileA());
        const QString status = form.Panel5->text();
        prompter.messages.clear();
        prompter.fileNames.push_back(c.answer);
        FormChild<QAction>(form, "FileSaveAs1")->trigger();
        EXPECT_TRUE(form.Document().Data().DataSaved) << c.what;
        EXPECT_FALSE(form.Document().Data().AskFileName) << c.what;
        // The status panel keeps its text, and in particular no "Saving" is left behind.
        EXPECT_EQ(form.Panel5->text(), status) << c.what;
        EXPECT_NE(form.Panel5->text(), kStatusSaving) << c.what;
        EXPECT_EQ(prompter.messages.size(), c.errors) << c.what;
        EXPECT_EQ(form.windowTitle(), "Cyclic voltammetry [A.rxd]") << c.what;

        // Nothing is asked when the window closes: nothing is unsaved.
        prompter.messages.clear();
        form.FileExit1->trigger();
        EXPECT_TRUE(prompter.messages.empty()) << c.what;
        // The reset ends the program, so the next case starts from a fresh window.
        windows.reset();
    }
}

// An edited file whose save fails keeps its unsaved state, and the status
// says no more that it is saving.
TEST_F(SavingAndOpening, AFailedSaveOfEditedDataLeavesThemUnsavedAndTheStatusClear)
{
    TSDIAppForm &form = Start();
    const QString a = fileA();
    open(a);
    shiftEditAPoint();
    // Replacing A.rxd with a folder of the same name makes the save into it fail.
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("A.rxd"))); // nothing can replace a folder
    FormChild<QAction>(form, "FileSave1")->trigger();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, Prompter::Icon::Error);
    // After the failure the data stay unsaved, so the program would still ask before they are
    // lost.
    EXPECT_FALSE(form.Document().Data().DataSaved);
    EXPECT_NE(form.Panel5->text(), kStatusSaving);
}
