/*
 * Runs PrintReport end to end and writes PDF files, so no printer is needed. It uses a TPage
 * dialog, a TPrintBox1 progress box and a FakePrompter that stands in for dialogs, the file choice
 * and message boxes. The Printing fixture builds a 200-point measurement, and each test sets how
 * the prompter answers, calls PrintReport, then checks the PrintResult, the prompter's recorded
 * titles and messages, the box and the written file. Lower-level tests drive WriteReportPdfFile
 * with injected write and sync calls to show that a report file is replaced whole or left alone.
 * Others read the PDF's page content and page count directly.
 */
#include "printing/ReportPdf.h"
#include "printing/ui/PrintReport.h"
#include "printing/ui/TPage.h"
#include "printing/ui/TPrintBox1.h"
#include "support/FakePrompter.h"
#include "support/SmallDisk.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <tuple>
#include <unistd.h>

using namespace redox;
using redox::test::FakePrompter;

namespace
{

// Each test gets a fresh temporary folder, prompter, page dialog, progress box and measurement.
// The page is given redoxlab.ini in that folder as its settings file.
class Printing : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        page = std::make_unique<TPage>(dir.filePath("redoxlab.ini"), prompter);
        // This machine may or may not have printers; these tests print to a file.
        page->Printer().setOutputFormat(QPrinter::PdfFormat);
        // 300 px/in is the usual case. The resolution tests raise it to 1200 to show that the PDF
        // layout ignores the printer's value.
        page->Printer().setResolution(300);
        data.Caption = "Cyclic voltammetry";
        data.RunStartText = "15.12.2026 10:00:00";
        data.Graph.PotentialAxisMin = -0.1;
        data.Graph.PotentialAxisMax = 1.0;
        data.Graph.CurrentAxisMin = -1e-4;
        data.Graph.CurrentAxisMax = 1e-4;
        data.Graph.DampingFactor = 0.25;
        // Potentials step evenly from −0.1 to 1.0 over 200 points. Currents cycle through seven
        // levels, since k % 7 − 3 runs −3 .. 3, from −5e-5 to 5e-5, well inside the ±1e-4 axis.
        for (int k = 0; k < 200; ++k)
            data.Points.push_back({-0.1 + 1.1 * k / 199.0, 5e-5 * (k % 7 - 3) / 3.0});
    }

    // The page setup dialog answers "&Print" and records what the progress
    // box showed while printing.
    void acceptPageSetup()
    {
        // The prompter accepts every dialog it runs, including page setup, so PrintReport goes on
        // to ask for a file.
        prompter.onExec = [](QDialog &) { return int(QDialog::Accepted); };
    }

    QTemporaryDir dir;
    FakePrompter prompter;
    std::unique_ptr<TPage> page;
    TPrintBox1 box;
    ReportData data;
};

bool IsPdf(const QString &path)
{
    QFile file(path);
    // A written report starts with %PDF- and, with a graph on its page, is well over 1000 bytes,
    // so a short or empty file fails.
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-" && file.size() > 1000;
}

} // namespace

TEST_F(Printing, CancelledPageSetupPrintsNothingAndShowsNoBox)
{
    // No onExec answer is set, and the test expects the page-setup dialog to end the run. That
    // means one dialog title, no file question, no error, and a hidden, untouched progress box.
    const PrintResult result = PrintReport(data, *page, box, prompter);
    EXPECT_EQ(prompter.execTitles, std::vector<QString>{"Print report"});
    EXPECT_FALSE(result.Printed);
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_FALSE(result.FilteredCurrent.has_value());
    EXPECT_TRUE(prompter.fileCaptions.empty());
    EXPECT_TRUE(box.Status->text().isEmpty());
    EXPECT_FALSE(box.isVisible());
}

TEST_F(Printing, WithoutAPrinterTheReportGoesToTheChosenPdfFile)
{
    acceptPageSetup();
    // The chosen name has no extension. PrintReport must add ".pdf" and show only the file's name,
    // without its folder, in Label2.
    const QString path = dir.filePath("report");
    prompter.fileNames = {path};
    const PrintResult result = PrintReport(data, *page, box, prompter);
    EXPECT_TRUE(result.Printed);
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(IsPdf(path + ".pdf"));
    EXPECT_EQ(page->Label2->text(), "PDF file report.pdf");
    // 200 points give a filtered current. Afterwards the box is hidden again but keeps its last
    // status and a full bar.
    ASSERT_TRUE(result.FilteredCurrent.has_value());
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.Status->text(), "Info text...");
    EXPECT_EQ(box.Progress->value(), 100); // Round(199 x 100 / 200)
}

TEST_F(Printing, CancelledFileChoicePrintsNothing)
{
    acceptPageSetup();
    // nullopt stands for the operator cancelling the file dialog, so there must be no message, no
    // status and nothing printed.
    prompter.fileNames = {std::nullopt};
    const PrintResult result = PrintReport(data, *page, box, prompter);
    EXPECT_FALSE(result.Printed);
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(box.Status->text().isEmpty());
}

TEST_F(Printing, UnwritableFileIsReportedWithTheSystemsReason)
{
    acceptPageSetup();
    // A folder that does not exist makes the file impossible to open. The single error message
    // must name the path and add the system's reason, hence at least 20 more characters.
    const QString path = dir.filePath("no such folder/report.pdf");
    prompter.fileNames = {path};
    const PrintResult result = PrintReport(data, *page, box, prompter);
    EXPECT_FALSE(result.Printed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, FakePrompter::Icon::Error);
    EXPECT_EQ(prompter.messages[0].text, result.Error);
    EXPECT_TRUE(result.Error.contains(path)) << result.Error.toStdString();
    EXPECT_GT(result.Error.size(), path.size() + 20) << "carries the reason";
    EXPECT_FALSE(box.isVisible());
}

TEST_F(Printing, EmptyMeasurementStillPrintsThePage)
{
    acceptPageSetup();
    // With no points at all, the page, frame and text are still written, but there is no filtered
    // current to return.
    data.Points.clear();
    const QString path = dir.filePath("empty.pdf");
    prompter.fileNames = {path};
    const PrintResult result = PrintReport(data, *page, box, prompter);
    EXPECT_TRUE(result.Printed);
    EXPECT_FALSE(result.FilteredCurrent.has_value());
    EXPECT_TRUE(IsPdf(path));
}

// Qt's own save file reports success when only its last flush fails: the
// report on a full disk was a broken file and no word. The page is now made
// whole in memory, checked, and written as the data are.
TEST_F(Printing, APdfThatDoesNotFitOnTheDiskIsReportedAndTheEarlierFileKept)
{
    test::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    acceptPageSetup();
    const QString path = disk.filePath("report.pdf");
    prompter.fileNames = {path};
    // The first print runs while space is free. Its bytes, ending in %%EOF, are the version that
    // must survive the failed second print.
    ASSERT_TRUE(PrintReport(data, *page, box, prompter).Printed);
    const QByteArray earlier = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(earlier.trimmed().endsWith("%%EOF"));

    // Only 8 KiB are left free. The second print must then fail with the text for ENOSPC and leave
    // the earlier bytes in place.
    ASSERT_TRUE(disk.leaveFree(8 * 1024));
    prompter.fileNames = {path};
    const PrintResult result = PrintReport(data, *page, box, prompter);
    EXPECT_FALSE(result.Printed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].icon, FakePrompter::Icon::Error);
    EXPECT_TRUE(prompter.messages[0].text.contains("No space left on device"))
        << prompter.messages[0].text.toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), earlier);
}

// The same through injected failures, for a machine where no small disk can
// be mounted: a short write, a failing sync.
TEST_F(Printing, AReportFileIsWrittenWholeOrNotAtAll)
{
    FileWriteCalls shortWrite = SystemFileWriteCalls();
    // A request over 8192 bytes is cut to one 8192-byte write, and any request of 8192 bytes or
    // fewer fails with ENOSPC. A writer that loops over short writes therefore meets the failure
    // at its last chunk.
    shortWrite.write = [](int fd, const void *buffer, size_t count) -> ssize_t {
        if (count > 8192) {
            const ssize_t n = ::write(fd, buffer, 8192);
            return n;
        }
        errno = ENOSPC;
        return -1;
    };
    FileWriteCalls syncFails = SystemFileWriteCalls();
    // Every byte is written, but the sync fails with EIO, as when the disk loses data it had
    // accepted.
    syncFails.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    const QString path = dir.filePath("r.pdf");
    const QPageLayout sheet(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // The unfaulted write makes the earlier file that both failures must leave untouched. It must
    // exceed 8192 bytes so that the short-write case really splits the data.
    ASSERT_TRUE(WriteReportPdfFile(path, data, ReportStyle{}, sheet).Written);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();
    file.close();
    ASSERT_GT(earlier.size(), 8192);
    // Each row holds a label, the faulty calls, and the C library's text for the errno they set,
    // which the error must quote.
    for (const auto &[what, calls, reason] :
         {std::tuple{"disk full half way", shortWrite, "No space left on device"},
          std::tuple{"data lost at the sync", syncFails, "Input/output error"}}) {
        const ReportPdfResult result =
            WriteReportPdfFile(path, data, ReportStyle{}, sheet, nullptr, calls);
        EXPECT_FALSE(result.Written) << what;
        EXPECT_TRUE(result.Error.contains(reason)) << what << ": " << result.Error.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier) << what;
        file.close();
    }
    // No file whose name contains redoxlab-save may remain in the folder after either failure,
    // hidden names included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("redoxlab-save"),
              QStringList())
        << "no temporary is left";
}

namespace
{

// The page's drawing commands: Qt compresses each content stream with zlib.
QByteArray PageContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    QByteArray content;
    // Each stream body runs from just past "stream\n" (7 bytes) to the next "endstream". The
    // inflated bodies are appended in file order.
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        const qsizetype begin = at + 7;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        // qUncompress wants the expected size in front; it grows past a low guess.
        QByteArray packed("\x00\x10\x00\x00", 4);
        packed += pdf.mid(begin, end - begin);
        content += qUncompress(packed);
    }
    return content;
}

} // namespace

TEST_F(Printing, PdfIsLaidOutAtThreeHundredPixelsPerInchWhateverThePrintersResolution)
{
    // One pixel-wide frame lines at 1200 dpi are 0.02 mm: viewers drop them.
    acceptPageSetup();
    // 1200 px/in on the printer must not change the PDF's layout resolution.
    page->Printer().setResolution(1200);
    const QString path = dir.filePath("lines.pdf");
    prompter.fileNames = {path};
    ASSERT_TRUE(PrintReport(data, *page, box, prompter).Printed);
    const QByteArray content = PageContent(path);
    // Pixels to points: 72 / 300.
    EXPECT_TRUE(content.contains("0.240000000 0 0 -0.240000000 0 842 cm"))
        << content.left(200).toStdString();
    // The frame of an A4 page with 2 cm margins, 236 .. 2243 across and
    // 1754 .. 3272 down, outlined by a stroke one pixel wide along the middle
    // of its edge pixels: a viewer keeps a thin stroke where it would drop a
    // thin filled bar.
    EXPECT_TRUE(content.contains("236.500000 1754.50000 2006 1517 re\nS"))
        << "frame outline";
}

TEST_F(Printing, PreviewShowsTheReportOnThePrintersPageAndPrintsNothingItself)
{
    // The page is landscape, as the paper check below confirms, and the printer's resolution is
    // one the preview must not use.
    page->SetOrientationIndex(1);
    page->Printer().setResolution(1200);
    int painted = 0, previewPages = 0;
    bool printHidden = false;
    QSizeF previewPaper;
    int previewResolution = 0;
    // One handler serves both dialogs. For the page dialog it clicks Preview, which runs Qt's
    // preview dialog through the same prompter; the page dialog then returns Rejected, so nothing
    // is printed.
    prompter.onExec = [&](QDialog &dialog) {
        if (&dialog == page.get()) {
            page->PreviewButton->click();
            return int(QDialog::Rejected);
        }
        // Qt's own preview dialog, run through the same seam.
        auto *preview = dialog.findChild<QPrintPreviewWidget *>();
        if (!preview)
            return int(QDialog::Rejected);
        // This is connected before updatePreview so that the paint request it triggers is seen. It
        // captures the paper and resolution the report is drawn on.
        QObject::connect(preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter *printer) {
            ++painted;
            previewPaper = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
            previewResolution = printer->resolution();
        });
        preview->updatePreview();
        previewPages = preview->pageCount();
        // The preview's Print action is found by its text with the & mnemonic removed. It must be
        // hidden so the preview never prints by itself.
        for (QAction *action : dialog.findChildren<QAction *>())
            if (action->text().remove(u'&') == QLatin1String("Print"))
                printHidden = !action->isVisible();
        return int(QDialog::Rejected);
    };
    const PrintResult result = PrintReport(data, *page, box, prompter);
    EXPECT_EQ(prompter.execTitles, (std::vector<QString>{"Print report", "Print preview"}));
    EXPECT_FALSE(result.Printed);
    EXPECT_TRUE(prompter.fileCaptions.empty()) << "no file is asked for";
    EXPECT_GE(painted, 1);
    EXPECT_EQ(previewPages, 1);
    EXPECT_TRUE(printHidden);
    EXPECT_GT(previewPaper.width(), previewPaper.height()) << "landscape, as chosen";
    // The PDF file is laid out at 300 dpi, whatever this printer's resolution.
    EXPECT_EQ(previewResolution, ReportPdfResolution);
    EXPECT_EQ(page->Printer().resolution(), 1200) << "the printer keeps its own";
}

namespace
{

// Counts page objects, each /Type /Page not followed by s or a word character, which leaves out
// the /Pages tree node. Returns −1 if the file cannot be read.
int PdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

} // namespace

TEST_F(Printing, ChosenSectionsFollowTheFirstPageAndTheOthersStayOut)
{
    data.Sections = {{"peaks", "Peaks", {"Cycle\tEpa / mV", "1\t443.5"}},
                     {"cell", "Simulated cell and electrode", {"Cell\tRedox"}}};
    acceptPageSetup();
    struct Case {
        bool peaks, cell;
        int pages;
    };
    // No section gives one page. Peaks alone, or peaks with the cell section, gives a second page,
    // so both chosen sections must share it.
    for (const Case &c : {Case{false, false, 1}, Case{true, false, 2}, Case{true, true, 2}}) {
        SCOPED_TRACE(testing::Message() << c.peaks << c.cell);
        page->PeaksSection->setChecked(c.peaks);
        page->CellSection->setChecked(c.cell);
        page->FlagsSection->setChecked(true); // none at hand: nothing to print
        const QString path = dir.filePath(QString("sections%1%2.pdf").arg(c.peaks).arg(c.cell));
        prompter.fileNames = {path};
        ASSERT_TRUE(PrintReport(data, *page, box, prompter).Printed);
        EXPECT_EQ(PdfPages(path), c.pages);
    }
}
